// What ZIP_DECOMPRESS does around the decoders: finding the archive data,
// choosing entries, composing output paths safely, the result codes and
// the progress messages.

#include "pakexp/pakexp.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::readFile;
using testing_support::writeFile;
namespace fs = std::filesystem;

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Fixture {
    TempDir dir;
    std::string archive = dir.file("test.zip");
    std::string out = dir.file("out");

    explicit Fixture(const std::string& zip)
    {
        writeFile(archive, zip);
        fs::create_directory(out);
    }
    std::uint16_t extract(const char* pattern = "*.*", std::uint16_t options = 0, std::uint32_t notify = 0) const
    {
        return ZIP_DECOMPRESS(archive.c_str(), out.c_str(), pattern, options, notify);
    }
    std::set<std::string> extracted() const
    {
        std::set<std::string> names;
        for (const auto& [name, content] : filesBelow(out))
            names.insert(name);
        return names;
    }
};

TEST(Exports, WepAnswersOne)
{
    EXPECT_EQ(WEP(0), 1);
}

TEST(ResultCodes, ArchivesThatCannotBeRead)
{
    std::vector<Member> tooMany;
    for (int i = 0; i < 1586; ++i)
        tooMany.push_back(storedMember("f" + std::to_string(i), ""));
    std::vector<Member> longNames;
    for (int i = 0; i < 300; ++i)
        longNames.push_back(storedMember(std::to_string(i) + std::string(230, 'n'), ""));
    std::string onlyCentralDirectory = buildZip({storedMember("a.txt", "a")});
    onlyCentralDirectory.erase(0, 30 + 5 + 1);
    Member streamed = storedMember("a.txt", "a");
    streamed.flags = 0x0008; // sizes in a data descriptor, and no directory to find them in

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"plain text", "This is not an archive at all.\r\n"},
        {"ARJ archive", std::string("\x60\xEA\x29\x00", 4) + std::string(100, 'a')},
        {"ZIP data without local headers", onlyCentralDirectory},
        {"data descriptor entry no directory lists", buildZip({streamed}, false)},
        {"more than 1585 entries", buildZip(tooMany)},
        {"names too long together", buildZip(longNames)},
    };
    for (const auto& c : cases) {
        Fixture f{c.bytes};
        EXPECT_EQ(f.extract(), ZR_ARCHIVE) << c.what;
        EXPECT_TRUE(f.extracted().empty()) << c.what;
    }
    TempDir dir;
    EXPECT_EQ(ZIP_DECOMPRESS(dir.file("missing.zip").c_str(), dir.path().c_str(), "*.*", 0, 0), ZR_ARCHIVE);
}

TEST(ResultCodes, AtTheEntryLimitTheArchiveIsRead)
{
    std::vector<Member> members;
    for (int i = 0; i < 1585; ++i)
        members.push_back(storedMember("f" + std::to_string(i), ""));
    Fixture f{buildZip(members)};
    EXPECT_EQ(f.extract("f1584"), ZR_OK);
    EXPECT_EQ(f.extracted(), std::set<std::string>{"f1584"});
}

TEST(ResultCodes, NothingMatches)
{
    Fixture f{buildZip({storedMember("readme.txt", "x")})};
    EXPECT_EQ(f.extract("*.doc"), ZR_NOMATCH);
    EXPECT_TRUE(f.extracted().empty());
}

TEST(ResultCodes, CrcMismatchStopsAndRemovesThatFile)
{
    Member bad = storedMember("bad.txt", "contents");
    bad.crc ^= 1;
    Fixture f{buildZip({storedMember("good.txt", "fine"), bad, storedMember("later.txt", "never")})};
    EXPECT_EQ(f.extract(), ZR_CRC);
    EXPECT_EQ(filesBelow(f.out), (std::map<std::string, std::string>{{"good.txt", "fine"}}));
}

TEST(ResultCodes, UnsupportedMethodStopsWithoutMakingItsFile)
{
    for (std::uint16_t method : {2, 3, 4, 5, 7, 9, 12, 99}) {
        Member reduced = encodedMember("reduced.txt", method, 0, "garbage", "content");
        Fixture f{buildZip({storedMember("first.txt", "1"), reduced, storedMember("last.txt", "3")})};
        EXPECT_EQ(f.extract(), ZR_EXTRACT) << method;
        EXPECT_EQ(filesBelow(f.out), (std::map<std::string, std::string>{{"first.txt", "1"}})) << method;
    }
}

TEST(ResultCodes, OutputThatCannotBeCreated)
{
    Fixture f{buildZip({storedMember("a.txt", "a")})};
    EXPECT_EQ(ZIP_DECOMPRESS(f.archive.c_str(), f.dir.file("no/such/folder").c_str(), "*.*", 0, 0), ZR_EXTRACT);
    fs::create_directory(f.out + "/a.txt"); // a folder where the file should go
    EXPECT_EQ(f.extract(), ZR_EXTRACT);
}

TEST(ResultCodes, ArchiveGoneBeforeExtraction)
{
    Fixture f{buildZip({storedMember("a.txt", "a")})};
    platform::ScopedWindow remover{[&](platform::MessageId, platform::WParam code, platform::LParam) {
        if (code == ZN_ARCHIVE)
            fs::remove(f.archive);
        return platform::MessageResult{0};
    }};
    EXPECT_EQ(f.extract("*.*", 0, platform::toRaw(remover.handle())), ZR_REOPEN);
}

TEST(Progress, StoredFilesReportOnceWhenDone)
{
    Fixture f{buildZip({storedMember("Dir/One.TXT", std::string(300, '1')), storedMember("two.txt", std::string(100, '2')),
                        storedMember("dir/", "")})};
    Recorder recorder;
    ASSERT_EQ(f.extract("*.*", 0, recorder.handle()), ZR_OK);
    const std::string reportedPath = lowerCase(f.archive);
    const std::vector<Notification> expected{
        {ZN_ARCHIVE, 0, reportedPath},  {ZN_PROGRESS, 0, {}},
        {ZN_FILE, 0, "dir\\one.txt"},   {ZN_PROGRESS, 0 | 0 << 16, {}},   {ZN_PROGRESS, 100 | 75 << 16, {}},
        {ZN_FILE, 0, "two.txt"},        {ZN_PROGRESS, 0 | 75 << 16, {}},  {ZN_PROGRESS, 100 | 100 << 16, {}},
        {ZN_DONE, 0, {}},
    };
    EXPECT_EQ(recorder.notes, expected);
}

TEST(Progress, ArchivePathIsReportedInLowerCaseButOpenedAsGiven)
{
    TempDir dir;
    writeFile(dir.file("Mail.ZIP"), buildZip({storedMember("a", "a")}));
    Recorder recorder;
    ASSERT_EQ(ZIP_DECOMPRESS(dir.file("Mail.ZIP").c_str(), dir.path().c_str(), "*.*", 0, recorder.handle()), ZR_OK);
    ASSERT_FALSE(recorder.notes.empty());
    EXPECT_EQ(recorder.notes.front().text, lowerCase(dir.file("Mail.ZIP")));
}

TEST(Progress, DecodedFilesReportEachPieceWithPercentages)
{
    const std::string big = sampleText(100000, 4);
    Fixture f{buildZip({deflatedMember("big.txt", big), deflatedMember("small.txt", "small")})};
    Recorder recorder;
    ASSERT_EQ(f.extract("*.*", 0, recorder.handle()), ZR_OK);

    std::vector<std::uint32_t> bigReports;
    bool inBig = false;
    for (const Notification& n : recorder.notes) {
        if (n.code == ZN_FILE)
            inBig = n.text == "big.txt";
        else if (n.code == ZN_PROGRESS && inBig)
            bigReports.push_back(n.lParam);
    }
    // One at the start and one per 16 KB piece written.
    ASSERT_EQ(bigReports.size(), 1 + (big.size() + 16383) / 16384);
    const std::uint64_t total = big.size() + 5;
    for (std::size_t i = 1; i < bigReports.size(); ++i) {
        const std::uint64_t written = std::min<std::uint64_t>(i * 16384, big.size());
        EXPECT_EQ(bigReports[i] & 0xFFFF, written * 100 / big.size());
        EXPECT_EQ(bigReports[i] >> 16, written * 100 / total);
    }
    EXPECT_EQ(recorder.notes.back(), (Notification{ZN_DONE, 0, {}}));
    EXPECT_EQ(recorder.notes[recorder.notes.size() - 2], (Notification{ZN_PROGRESS, 100 | 100 << 16, {}}));
}

TEST(Progress, NoWindowNoMessages)
{
    Fixture f{buildZip({storedMember("a", "a")})};
    Recorder recorder;
    ASSERT_EQ(f.extract("*.*", 0, 0), ZR_OK);
    EXPECT_TRUE(recorder.notes.empty());
}

TEST(FileSpec, SelectsByBaseNameWithDosWildcards)
{
    const std::vector<std::string> names{"readme.txt", "readme.doc", "readme", "docs/guide.txt", "read.me",
                                         "notes.text", "a.b.txt", "READ2ME.TXT"};
    const struct {
        const char* pattern;
        std::set<std::string> selected;
    } cases[] = {
        {"*.*", {"readme.txt", "readme.doc", "readme", "guide.txt", "read.me", "notes.text", "a.b.txt", "read2me.txt"}},
        {"*.txt", {"readme.txt", "guide.txt", "a.b.txt", "read2me.txt"}},
        {"*.TXT", {"readme.txt", "guide.txt", "a.b.txt", "read2me.txt"}},
        {"read?e.*", {"readme.txt", "readme.doc", "readme"}},
        {"readme", {"readme"}},
        {"guide.txt", {"guide.txt"}},
        {"read*", {"readme.txt", "readme.doc", "readme", "read.me", "read2me.txt"}},
        {"*.t?t", {"readme.txt", "guide.txt", "a.b.txt", "read2me.txt"}},
        {"*.tex", {"notes.text"}}, // extensions compare on three characters
        {"*.", {"readme"}},
        {"re?", {}},
        {"????.*", {"read.me"}},
    };
    std::vector<Member> members;
    for (const std::string& name : names)
        members.push_back(storedMember(name, name));
    for (const auto& c : cases) {
        Fixture f{buildZip(members)};
        EXPECT_EQ(f.extract(c.pattern), c.selected.empty() ? ZR_NOMATCH : ZR_OK) << c.pattern;
        EXPECT_EQ(f.extracted(), c.selected) << c.pattern;
    }
}

TEST(OutputPaths, StoredDirectoriesOnlyWithKeepPaths)
{
    const std::vector<Member> members{storedMember("A/", ""), storedMember("A/B/", ""),
                                      storedMember("A/B/C.TXT", "c"), storedMember("top.txt", "t")};
    Fixture f{buildZip(members)};
    ASSERT_EQ(f.extract(), ZR_OK);
    EXPECT_EQ(f.extracted(), (std::set<std::string>{"c.txt", "top.txt"}));

    Fixture keep{buildZip(members)};
    ASSERT_EQ(ZIP_DECOMPRESS(keep.archive.c_str(), (keep.out + "/new/level").c_str(), "*.*", ZO_KEEPPATHS, 0), ZR_OK);
    EXPECT_EQ(keep.extracted(), (std::set<std::string>{"new/level/a/b/c.txt", "new/level/top.txt"}));
}

TEST(OutputPaths, DestinationWithOrWithoutSlash)
{
    Fixture f{buildZip({storedMember("a.txt", "a")})};
    EXPECT_EQ(ZIP_DECOMPRESS(f.archive.c_str(), (f.out + "/").c_str(), "*.*", 0, 0), ZR_OK);
    EXPECT_EQ(ZIP_DECOMPRESS(f.archive.c_str(), f.out.c_str(), "*.*", 0, 0), ZR_OK);
    EXPECT_EQ(f.extracted(), std::set<std::string>{"a.txt"});
}

TEST(OutputPaths, EntriesNeverLeaveTheDestination)
{
    const std::vector<Member> members{storedMember("../up.txt", "1"),       storedMember("/abs.txt", "2"),
                                      storedMember("c:/drive.txt", "3"),    storedMember("a/../../deep.txt", "4"),
                                      storedMember("..\\back.txt", "5"),    storedMember("./a/./dot.txt", "6")};
    for (std::uint16_t options : {0, ZO_KEEPPATHS}) {
        Fixture f{buildZip(members)};
        EXPECT_EQ(f.extract("*.*", options), ZR_OK);
        const std::set<std::string> inside = options ? std::set<std::string>{"up.txt", "abs.txt", "drive.txt", "a/deep.txt", "back.txt", "a/dot.txt"}
                                                     : std::set<std::string>{"up.txt", "abs.txt", "drive.txt", "deep.txt", "back.txt", "dot.txt"};
        EXPECT_EQ(f.extracted(), inside) << options;
        EXPECT_EQ(filesBelow(f.dir.path()).size(), inside.size() + 1) << "only the archive is outside";
    }
    Fixture f{buildZip({storedMember("..", "x")})};
    EXPECT_EQ(f.extract(), ZR_EXTRACT);
}

TEST(OutputPaths, SymbolicLinksAreNotFollowed)
{
    for (const char* name : {"link/x.txt", "filelink"}) {
        Fixture f{buildZip({storedMember(name, "attack")})};
        fs::create_directory(f.dir.file("outside"));
        writeFile(f.dir.file("outside/target"), "precious");
        fs::create_directory_symlink(f.dir.file("outside"), f.out + "/link");
        fs::create_symlink(f.dir.file("outside/target"), f.out + "/filelink");
        EXPECT_EQ(f.extract("*.*", ZO_KEEPPATHS), ZR_EXTRACT) << name;
        EXPECT_EQ(filesBelow(f.dir.file("outside")), (std::map<std::string, std::string>{{"target", "precious"}})) << name;
    }
}

TEST(ArchiveData, FoundBehindASelfExtractorStub)
{
    std::string stub = "MZ";
    for (int i = 0; i < 30000; ++i)
        stub += static_cast<char>('A' + i % 26); // longer than one scan chunk
    Fixture f{stub + buildZip({deflatedMember("inside.txt", "packed text"), storedMember("b.bin", "b")})};
    ASSERT_EQ(f.extract(), ZR_OK);
    EXPECT_EQ(filesBelow(f.out), (std::map<std::string, std::string>{{"inside.txt", "packed text"}, {"b.bin", "b"}}));
}

TEST(ArchiveData, FileTimeIsTheEntrysDosTime)
{
    Member m = storedMember("dated.txt", "d");
    m.dosDate = (2023 - 1980) << 9 | 7 << 5 | 14; // 2023-07-14
    m.dosTime = 13 << 11 | 45 << 5 | 30 / 2;       // 13:45:30
    Fixture f{buildZip({m})};
    ASSERT_EQ(f.extract(), ZR_OK);
    std::tm local{};
    local.tm_year = 123;
    local.tm_mon = 6;
    local.tm_mday = 14;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    struct stat info{};
    ASSERT_EQ(stat((f.out + "/dated.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, std::mktime(&local));
}

// A streaming zipper writes CRC-32 and sizes after the data (flag bit 3)
// and leaves zeros in the local header; the central directory has them.
TEST(ArchiveData, EntriesWithDataDescriptorsFromInfoZipWritingToAPipe)
{
    const std::map<std::string, std::string> files{{"control.dat", sampleText(30000, 3)},
                                                   {"messages.dat", sampleBinary(70000, 4)},
                                                   {"empty.txt", ""},
                                                   {"door.id", "DOOR = x\r\n"}};
    for (const char* level : {"-6", "-0"}) { // deflated, then stored
        TempDir dir;
        fs::create_directory(dir.file("src"));
        std::string names;
        for (const auto& [name, content] : files) {
            writeFile(dir.file("src/" + name), content);
            names += " " + name;
        }
        const std::string command = "cd '" + dir.file("src") + "' && zip -q " + level + " -" + names + " | cat > ../piped.zip";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string zip = readFile(dir.file("piped.zip"));
        ASSERT_TRUE(zip.size() > 8 && (zip[6] & 0x08)) << "zip wrote no data descriptor";

        for (const std::string& stub : {std::string{}, "MZ" + std::string(3000, '\x90')}) {
            Fixture f{stub + zip};
            EXPECT_EQ(f.extract(), ZR_OK) << level << (stub.empty() ? "" : " behind a stub");
            EXPECT_EQ(filesBelow(f.out), files) << level;
        }
    }
}

} // namespace
