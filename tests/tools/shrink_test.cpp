// Shrink: creates or adds to an archive that Info-ZIP and pakexp both
// read, replaces members of the same name, and never loses the old archive.

#include "pakexp/pakexp.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"
#include "tests/tools/run_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::readFile;
using testing_support::writeFile;
using tools_test::runProgram;
namespace fs = std::filesystem;

std::map<std::string, std::string> extractWithPakexp(const TempDir& dir, const std::string& archive)
{
    fs::remove_all(dir.file("out"));
    fs::create_directory(dir.file("out"));
    EXPECT_EQ(ZIP_DECOMPRESS(archive.c_str(), dir.file("out").c_str(), "*.*", 0, 0), ZR_OK);
    return filesBelow(dir.file("out"));
}

TEST(Shrink, CreatesAddsAndReplaces)
{
    TempDir dir;
    fs::create_directory(dir.file("work"));
    const std::string text = sampleText(80000, 31), binary = sampleBinary(5000, 32);
    writeFile(dir.file("work/BOARD.MSG"), text);
    writeFile(dir.file("work/extra.bin"), binary);
    writeFile(dir.file("work/empty"), "");
    const std::string rep = dir.file("BOARD.REP");

    for (const char* file : {"work/BOARD.MSG", "work/extra.bin", "work/empty"})
        ASSERT_EQ(runProgram("Shrink", {rep, dir.file(file)}, dir.path()).status, 0) << file;
    EXPECT_TRUE(infoZipTestPasses(rep));
    EXPECT_EQ(infoZipExtract(rep, "BOARD.MSG"), text);
    EXPECT_EQ(extractWithPakexp(dir, rep),
              (std::map<std::string, std::string>{{"board.msg", text}, {"extra.bin", binary}, {"empty", ""}}));

    // Same name in another case: the member is replaced, not doubled.
    fs::create_directory(dir.file("later"));
    writeFile(dir.file("later/board.msg"), "new replies");
    ASSERT_EQ(runProgram("Shrink", {rep, dir.file("later/board.msg")}, dir.path()).status, 0);
    EXPECT_TRUE(infoZipTestPasses(rep));
    EXPECT_EQ(extractWithPakexp(dir, rep),
              (std::map<std::string, std::string>{{"board.msg", "new replies"}, {"extra.bin", binary}, {"empty", ""}}));
}

TEST(Shrink, AddsToArchivesMadeByInfoZip)
{
    // Members written from a pipe carry data descriptors after their data.
    TempDir dir;
    writeFile(dir.file("a.txt"), "first");
    ASSERT_EQ(std::system(("cd '" + dir.path() + "' && zip -q made.zip a.txt && printf piped | zip -q made.zip -").c_str()), 0);
    writeFile(dir.file("b.txt"), "second");
    ASSERT_EQ(runProgram("Shrink", {dir.file("made.zip"), dir.file("b.txt")}, dir.path()).status, 0);
    EXPECT_TRUE(infoZipTestPasses(dir.file("made.zip")));
    EXPECT_EQ(infoZipExtract(dir.file("made.zip"), "-"), "piped");
    EXPECT_EQ(infoZipExtract(dir.file("made.zip"), "b.txt"), "second");
}

TEST(Shrink, FailureLeavesTheOldArchiveAlone)
{
    TempDir dir;
    writeFile(dir.file("a.txt"), "a");
    const std::string rep = dir.file("x.rep");
    ASSERT_EQ(runProgram("Shrink", {rep, dir.file("a.txt")}, dir.path()).status, 0);
    const std::string before = readFile(rep);
    writeFile(dir.file("junk.rep"), "this is not a zip archive");

    const struct {
        const char* what;
        std::string archive;
        std::string file;
    } cases[] = {
        {"file to add missing", rep, dir.file("missing.txt")},
        {"file to add is a folder", rep, dir.path()},
        {"archive is not a ZIP archive", dir.file("junk.rep"), dir.file("a.txt")},
    };
    for (const auto& c : cases) {
        const std::string old = readFile(c.archive);
        const auto outcome = runProgram("Shrink", {c.archive, c.file}, dir.path());
        EXPECT_EQ(outcome.status, 1) << c.what;
        EXPECT_FALSE(outcome.err.empty()) << c.what;
        EXPECT_EQ(readFile(c.archive), old) << c.what;
    }
    EXPECT_EQ(readFile(rep), before);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 3u) << "no temporary files left behind";
    EXPECT_EQ(runProgram("Shrink", {"only-one"}, dir.path()).status, 2);
    EXPECT_EQ(runProgram("Shrink", {"-h"}, dir.path()).status, 0);
}

} // namespace
