#include "platform/base/files.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(Files, WildcardsMatchLikeDos)
{
    struct Case { const char* name; const char* pattern; bool matches; };
    const Case cases[] = {
        {"MAIL.NDX", "*.NDX", true},      {"mail.ndx", "*.NDX", true},
        {"MAIL.NDXX", "*.NDX", false},    {"MAILNDX", "*.NDX", false},
        {"BLT", "BLT*.*", true},          {"BLT-1.TXT", "BLT*.*", true},
        {"blt", "BLT*.*", true},          {"XBLT", "BLT*.*", false},
        {"A.QW", "*.QW?", true},          {"A.QWK", "*.QW?", true},
        {"A.QWKK", "*.QW?", false},       {"A.Q", "*.QW?", false},
        {"anything", "*.*", true},        {"a.b.c", "*.*", true},
        {"x.tar.gz", "*.GZ", true},       {"x.tar.gz", "*.TAR", false},
        {"README", "*", true},            {"read.me", "*", true},
        {"BLT", "BLT", true},             {"BLT.1", "BLT", false},
        {"AC", "A?C", false},             {"ABC", "A?C", true},
        {"A", "?A", false},               {"AB", "A??", true},
        {"CONTROL.DAT", "control.dat", true},
        {"123.MSG", "*3.M*", true},       {"124.MSG", "*3.M*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::matchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(Files, FindFilesListsMatchingRegularFilesSorted)
{
    TempDir dir;
    for (const char* name : {"b.ndx", "A.NDX", "c.dat", "MESSAGES.DAT"})
        writeFile(dir.file(name), "x");
    ASSERT_TRUE(platform::makeDirectory(dir.file("sub.ndx")));
    // A link counts as what it leads to.
    ASSERT_EQ(::symlink("c.dat", dir.file("linked.ndx").c_str()), 0);
    ASSERT_EQ(::symlink("sub.ndx", dir.file("tosub.ndx").c_str()), 0);
    ASSERT_EQ(::symlink("gone", dir.file("dangling.ndx").c_str()), 0);
    EXPECT_EQ(platform::findFiles(dir.path(), "*.NDX"), (std::vector<std::string>{"A.NDX", "b.ndx", "linked.ndx"}));
    EXPECT_TRUE(platform::findFiles(dir.file("missing"), "*.*").empty());
}

TEST(Files, FindFileNoCasePrefersTheExactName)
{
    TempDir dir;
    writeFile(dir.file("control.dat"), "lower");
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "CONTROL.DAT"), dir.file("control.dat"));
    writeFile(dir.file("CONTROL.DAT"), "upper");
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "CONTROL.DAT"), dir.file("CONTROL.DAT"));
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "control.dat"), dir.file("control.dat"));
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "Control.Dat"), dir.file("CONTROL.DAT"))
        << "of several spellings the first in name order";
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "door.id"), std::nullopt);
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "../x"), std::nullopt);
}

// A listing answers every lookup as the functions do at the moment it is
// read, spellings, links and directories included.
TEST(Files, DirectoryListingAnswersAsTheLookupsDo)
{
    TempDir dir;
    for (const char* name : {"control.dat", "Control.dat", "b.ndx", "A.NDX", "BLT1"})
        writeFile(dir.file(name), "x");
    ASSERT_TRUE(platform::makeDirectory(dir.file("sub.ndx")));
    ASSERT_EQ(::symlink("b.ndx", dir.file("linked.ndx").c_str()), 0);
    ASSERT_EQ(::symlink("gone", dir.file("dangling.ndx").c_str()), 0);
    const auto check = [&](const char* when) {
        const auto listing = platform::DirectoryListing::read(dir.path());
        for (const char* name : {"CONTROL.DAT", "Control.Dat", "control.dat", "a.ndx", "SUB.NDX", "door.id", "../x", ""})
            EXPECT_EQ(listing.findNoCase(name), platform::findFileNoCase(dir.path(), name)) << when << ": " << name;
        for (const char* pattern : {"*.NDX", "BLT*.*", "*"})
            EXPECT_EQ(listing.matching(pattern), platform::findFiles(dir.path(), pattern)) << when << ": " << pattern;
    };
    // Without the capital spelling the first in name order is found.
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "CONTROL.DAT"), dir.file("Control.dat"));
    check("without capitals");
    writeFile(dir.file("CONTROL.DAT"), "upper");
    check("with capitals");
    EXPECT_TRUE(platform::DirectoryListing::read(dir.file("missing")).matching("*").empty());
}

TEST(Files, StampsAndDosDatesRoundTrip)
{
    TempDir dir;
    writeFile(dir.file("f"), "x");
    ASSERT_TRUE(platform::setFileStamp(dir.file("f"), 1'000'000'000));
    EXPECT_EQ(platform::fileStamp(dir.file("f")), 1'000'000'000);
    EXPECT_EQ(platform::fileStamp(dir.file("none")), std::nullopt);

    // 14 March 2001, 15:26:40 local time.
    const std::uint16_t date = ((2001 - 1980) << 9) | (3 << 5) | 14;
    const std::uint16_t time = (15 << 11) | (26 << 5) | (40 / 2);
    const auto stamp = platform::stampFromDos(date, time);
    std::uint16_t backDate = 0, backTime = 0;
    platform::stampToDos(stamp, backDate, backTime);
    EXPECT_EQ(backDate, date);
    EXPECT_EQ(backTime, time);

    platform::stampToDos(stamp + 1, backDate, backTime); // odd seconds round down
    EXPECT_EQ(backTime, time);
    platform::stampToDos(0, backDate, backTime); // before 1980: the first DOS day
    EXPECT_EQ(backDate, (1 << 5) | 1);
    EXPECT_EQ(backTime, 0);
}

TEST(Files, RenameNeverReplacesButReplaceDoes)
{
    TempDir dir;
    writeFile(dir.file("a"), "A");
    writeFile(dir.file("b"), "B");
    const auto refused = platform::renameFile(dir.file("a"), dir.file("b"));
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find(dir.file("b")), std::string::npos);
    EXPECT_EQ(readFile(dir.file("a")), "A");
    EXPECT_EQ(readFile(dir.file("b")), "B");

    EXPECT_TRUE(platform::renameFile(dir.file("a"), dir.file("c")).ok());
    EXPECT_FALSE(platform::fileExists(dir.file("a")));
    EXPECT_EQ(readFile(dir.file("c")), "A");
    EXPECT_FALSE(platform::renameFile(dir.file("a"), dir.file("d")).ok());

    EXPECT_TRUE(platform::replaceFile(dir.file("c"), dir.file("b")).ok());
    EXPECT_EQ(readFile(dir.file("b")), "A");
    EXPECT_FALSE(platform::fileExists(dir.file("c")));
}

bool sameFileSystem(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

std::vector<std::string> entries(const std::string& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{directory})
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, RenameAcrossFileSystemsMovesAndNeverReplaces)
{
    TempDir local{FALVOR_BINARY_DIR}; // on the build directory's file system
    if (!std::filesystem::is_directory("/dev/shm") || sameFileSystem(local.path(), "/dev/shm"))
        GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    TempDir shm{"/dev/shm"};

    std::string bytes;
    for (int i = 0; i < 200'000; ++i)
        bytes += static_cast<char>(i * 31);
    struct Move { std::string from, to; };
    for (const Move& move : {Move{shm.file("LIGHTHSE.TMP"), local.file("LIGHTHSE.CUT")},
                             Move{local.file("ONE.MSG"), shm.file("ONE.MSG")}}) {
        SCOPED_TRACE(move.from + " -> " + move.to);
        writeFile(move.from, bytes);
        ASSERT_EQ(::chmod(move.from.c_str(), 0640), 0);
        ASSERT_TRUE(platform::setFileStamp(move.from, 1'000'000'000));

        const auto moved = platform::renameFile(move.from, move.to);
        ASSERT_TRUE(moved.ok()) << moved.message();
        EXPECT_FALSE(platform::fileExists(move.from));
        EXPECT_EQ(readFile(move.to), bytes);
        EXPECT_EQ(platform::fileStamp(move.to), 1'000'000'000);
        struct stat info;
        ASSERT_EQ(::stat(move.to.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(entries(local.path()), (std::vector<std::string>{"LIGHTHSE.CUT"})); // no temporary copy left
    EXPECT_EQ(entries(shm.path()), (std::vector<std::string>{"ONE.MSG"}));

    // Failures keep the source where it was and leave nothing behind.
    writeFile(shm.file("keep"), "mine");
    writeFile(local.file("taken"), "theirs");
    ASSERT_EQ(::mkdir(shm.file("folder").c_str(), 0755), 0);
    struct Refusal { std::string from, to, reason; };
    for (const Refusal& refusal : {Refusal{shm.file("keep"), local.file("taken"), "File exists"},
                                   Refusal{shm.file("keep"), local.file("no/such/folder"), "No such file"},
                                   Refusal{shm.file("folder"), local.file("folder"), "cross-device"}}) {
        SCOPED_TRACE(refusal.to);
        const auto failed = platform::renameFile(refusal.from, refusal.to);
        ASSERT_FALSE(failed.ok());
        EXPECT_NE(failed.message().find(refusal.reason), std::string::npos) << failed.message();
    }
    EXPECT_EQ(readFile(shm.file("keep")), "mine");
    EXPECT_EQ(readFile(local.file("taken")), "theirs");
    EXPECT_EQ(entries(local.path()), (std::vector<std::string>{"LIGHTHSE.CUT", "taken"}));
}

TEST(Files, AtomicWriteThroughSymbolicLinksKeepsThem)
{
    TempDir dir;
    ASSERT_TRUE(platform::makeDirectory(dir.file("real")));
    ASSERT_TRUE(platform::makeDirectory(dir.file("conf")));
    writeFile(dir.file("real/FALVOR.INI"), "old");
    struct Case { const char* link; const char* target; const char* written; };
    const Case cases[] = {
        {"conf/absolute.ini", nullptr, "real/FALVOR.INI"},         // absolute target
        {"conf/relative.ini", "../real/FALVOR.INI", "real/FALVOR.INI"},
        {"conf/chain.ini", "relative.ini", "real/FALVOR.INI"},      // a link to a link
        {"conf/dangling.ini", "../real/new.ini", "real/new.ini"},   // the target is made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string target = c.target ? c.target : dir.file("real/FALVOR.INI");
        ASSERT_EQ(::symlink(target.c_str(), dir.file(c.link).c_str()), 0);
        ASSERT_TRUE(platform::writeFileAtomically(dir.file(c.link), c.link).ok());
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.link)));
        EXPECT_EQ(readFile(dir.file(c.written)), c.link);
    }
    EXPECT_EQ(entries(dir.file("real")), (std::vector<std::string>{"FALVOR.INI", "new.ini"}));

    // A loop of links is a failure, not a hang, and plants no file.
    ASSERT_EQ(::symlink("loop-b", dir.file("conf/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", dir.file("conf/loop-b").c_str()), 0);
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("conf/loop-a"), "x").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("conf/loop-a")));
}

TEST(Files, DirectoriesAndRemoval)
{
    TempDir dir;
    EXPECT_TRUE(platform::makeDirectory(dir.file("d")));
    EXPECT_TRUE(platform::makeDirectory(dir.file("d"))); // already there
    EXPECT_TRUE(platform::directoryExists(dir.file("d")));
    EXPECT_FALSE(platform::fileExists(dir.file("d")));
    EXPECT_FALSE(platform::makeDirectory(dir.file("x/y")));
    writeFile(dir.file("d/f"), "12345");
    EXPECT_EQ(platform::fileSize(dir.file("d/f")), 5u);
    EXPECT_FALSE(platform::removeDirectory(dir.file("d"))); // not empty
    EXPECT_TRUE(platform::removeFile(dir.file("d/f")));
    EXPECT_FALSE(platform::removeFile(dir.file("d/f")));
    EXPECT_TRUE(platform::removeDirectory(dir.file("d")));
}

TEST(Files, CopyFileResultCodes)
{
    TempDir dir;
    std::string big;
    for (int i = 0; i < 2048 * 3 + 100; ++i)
        big += static_cast<char>(i * 7);
    writeFile(dir.file("src"), big);
    writeFile(dir.file("exact"), std::string(4096, 'e')); // a multiple of the piece size

    using platform::CopyResult;
    EXPECT_EQ(platform::copyFile(dir.file("src"), dir.file("dst")), CopyResult::Copied);
    EXPECT_EQ(readFile(dir.file("dst")), big);
    EXPECT_EQ(platform::copyFile(dir.file("exact"), dir.file("dst")), CopyResult::Copied);
    EXPECT_EQ(readFile(dir.file("dst")), std::string(4096, 'e'));

    EXPECT_EQ(platform::copyFile(dir.file("src"), dir.file("src")), CopyResult::SamePath);
    ASSERT_EQ(::symlink(dir.file("src").c_str(), dir.file("link").c_str()), 0);
    EXPECT_EQ(platform::copyFile(dir.file("src"), dir.path() + "/./src"), CopyResult::SamePath);
    EXPECT_EQ(platform::copyFile(dir.file("link"), dir.file("src")), CopyResult::SamePath);
    EXPECT_EQ(readFile(dir.file("src")), big); // never truncated

    EXPECT_EQ(platform::copyFile(dir.file("none"), dir.file("dst")), CopyResult::SourceUnreadable);
    EXPECT_EQ(platform::copyFile(dir.file("src"), dir.file("no/dst")), CopyResult::TargetUncreatable);
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(platform::copyFile(dir.file("src"), "/dev/full"), CopyResult::WriteShort);
    }
}

} // namespace

namespace {

TEST(Files, ReadBytesStopsAtTheLimitAndTellsWhyItFailed)
{
    TempDir dir;
    writeFile(dir.file("f"), std::string(10000, 'x') + "end");
    EXPECT_EQ(platform::readFileBytes(dir.file("f"), 3282)->size(), 3282u);
    EXPECT_EQ(platform::readFileBytes(dir.file("f"))->size(), 10003u);
    int error = 0;
    EXPECT_EQ(platform::readFileBytes(dir.file("none"), 10, &error), std::nullopt);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(platform::readFileBytes(dir.path(), 10, &error), std::nullopt);
    EXPECT_EQ(error, EISDIR);
}

} // namespace
