// UnZip.Exe: extracts everything flat into the target, exits with the
// library's result code, and draws progress only on a terminal.

#include "pakexp/pakexp.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"
#include "tests/tools/run_program.h"
#include "tools/unzip/console_progress.h"

#include <gtest/gtest.h>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::writeFile;
using tools_test::runProgram;

TEST(UnZipExe, ExtractsEveryFileWithoutStoredFolders)
{
    TempDir dir;
    writeFile(dir.file("board.qwk"), buildZip({deflatedMember("CONTROL.DAT", "board\r\n"),
                                               storedMember("sub/MESSAGES.DAT", std::string(256, ' '))}));
    const auto outcome = runProgram("UnZip.Exe", {dir.file("board.qwk"), dir.file("work/new")}, dir.path());
    EXPECT_EQ(outcome.status, ZR_OK);
    EXPECT_EQ(outcome.out, "") << "no progress line when the output is not a terminal";
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(filesBelow(dir.file("work/new")),
              (std::map<std::string, std::string>{{"control.dat", "board\r\n"}, {"messages.dat", std::string(256, ' ')}}));
}

TEST(UnZipExe, ExitStatusIsTheResultCodeWithOneLineOfError)
{
    TempDir dir;
    Member bad = storedMember("broken.txt", "text");
    bad.crc = 0;
    writeFile(dir.file("crc.zip"), buildZip({bad}));
    writeFile(dir.file("text.zip"), "not an archive");
    const struct {
        const char* archive;
        int status;
        const char* mentions;
    } cases[] = {
        {"crc.zip", ZR_CRC, "broken.txt"},
        {"text.zip", ZR_ARCHIVE, "text.zip"},
        {"missing.zip", ZR_ARCHIVE, "missing.zip"},
    };
    for (const auto& c : cases) {
        const auto outcome = runProgram("UnZip.Exe", {dir.file(c.archive), dir.file("out")}, dir.path());
        EXPECT_EQ(outcome.status, c.status) << c.archive;
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(UnZipExe, HelpAndUsage)
{
    TempDir dir;
    const auto help = runProgram("UnZip.Exe", {"-h"}, dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: UnZip.Exe <archive> <directory>"), std::string::npos);
    const auto wrong = runProgram("UnZip.Exe", {"only-one"}, dir.path());
    EXPECT_EQ(wrong.status, 64);
    EXPECT_NE(wrong.err.find("Usage:"), std::string::npos);
}

TEST(ConsoleProgress, DrawsOneLineThatChangesOnlyWithItsNumbers)
{
    unzip_tool::ConsoleProgress progress{true, 40}; // lines of 39 characters
    const char* name = "messages.dat";
    EXPECT_EQ(progress.onNotify(ZN_FILE, reinterpret_cast<std::intptr_t>(name)), "");
    EXPECT_EQ(progress.onNotify(ZN_PROGRESS, 50 | 25 << 16), "\rmessages.dat            50%  [all  25%]");
    EXPECT_EQ(progress.onNotify(ZN_PROGRESS, 50 | 25 << 16), "");
    EXPECT_EQ(progress.onNotify(ZN_PROGRESS, 100 | 100 << 16), "\rmessages.dat           100%  [all 100%]");
    EXPECT_EQ(progress.onNotify(ZN_DONE, 0), "\n");

    unzip_tool::ConsoleProgress quiet{false, 40};
    quiet.onNotify(ZN_FILE, reinterpret_cast<std::intptr_t>(name));
    EXPECT_EQ(quiet.onNotify(ZN_PROGRESS, 50 | 25 << 16), "");
    EXPECT_EQ(quiet.currentFile(), "messages.dat");
}

// Any width works, down to none at all: the line never takes the last
// column, the name goes first (cut from the front), then the file's own
// percentage; what is left is the total alone, or nothing.
TEST(ConsoleProgress, FitsEveryTerminalWidth)
{
    const char* name = "folder\\messages.dat";
    const struct {
        int width;
        const char* line; // empty: nothing drawn
    } cases[] = {
        {-1, ""},
        {0, ""},
        {1, ""},
        {4, ""},
        {5, "100%"},
        {17, "100%"},
        {18, "  50%  [all 100%]"},
        {19, "t  50%  [all 100%]"},
        {21, "dat  50%  [all 100%]"},
        {22, "...t  50%  [all 100%]"},
        {26, "...s.dat  50%  [all 100%]"},
        {38, "folder\\messages.dat   50%  [all 100%]"},
        {40, "folder\\messages.dat     50%  [all 100%]"},
    };
    for (const auto& c : cases) {
        unzip_tool::ConsoleProgress progress{true, c.width};
        progress.onNotify(ZN_FILE, reinterpret_cast<std::intptr_t>(name));
        const std::string drawn = progress.onNotify(ZN_PROGRESS, 50 | 100 << 16);
        EXPECT_EQ(drawn, *c.line ? std::string{"\r"} + c.line : "") << c.width;
        EXPECT_EQ(progress.onNotify(ZN_DONE, 0), *c.line ? "\n" : "") << c.width;
    }
}

} // namespace
