#include "platform/base/profile.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const char* const kSample =
    "; settings\n"
    "[Falvor]\n"
    "UserName = Joe Caller  \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Lonely=\"\n"
    "Empty=\n"
    "; Hidden=1\n"
    "\n"
    "[Other]\n"
    "UserName=Someone Else\n";

TEST(Profile, ReadsLikeTheClassicFunction)
{
    const auto profile = [] {
        TempDir dir;
        writeFile(dir.file("a.ini"), kSample);
        return platform::ProfileFile::load(dir.file("a.ini"));
    }();
    struct Case { const char* section; const char* key; const char* fallback; std::size_t size; std::string value; };
    const Case cases[] = {
        {"Falvor", "UserName", "-", 80, "Joe Caller"},
        {"FALVOR", "username", "-", 80, "Joe Caller"}, // names without regard to case
        {"other", "USERNAME", "-", 80, "Someone Else"},
        {"Falvor", "Quoted", "-", 80, "  spaced  "},   // quotes keep inner blanks
        {"Falvor", "Single", "-", 80, "x"},
        {"Falvor", "Lonely", "-", 80, "\""},           // one quote is not a pair
        {"Falvor", "Empty", "-", 80, ""},              // present but empty: not the default
        {"Falvor", "Hidden", "dflt", 80, "dflt"},      // commented out
        {"Falvor", "Missing", "dflt", 80, "dflt"},
        {"Nowhere", "UserName", "dflt", 80, "dflt"},
        {"Falvor", "UserName", "-", 4, "Joe"},         // size - 1 characters
        {"Falvor", "Missing", "default", 3, "de"},     // the default is cut the same way
        {"Falvor", "UserName", "-", 1, ""},
        {"Falvor", "UserName", "-", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile.get(c.section, c.key, c.fallback, c.size), c.value) << c.section << "/" << c.key;
    EXPECT_TRUE(profile.contains("falvor", "EMPTY"));
    EXPECT_FALSE(profile.contains("Falvor", "Hidden"));
}

TEST(Profile, WritingKeepsEverythingElse)
{
    TempDir dir;
    const auto path = dir.file("a.ini");
    writeFile(path, kSample);
    ASSERT_TRUE(platform::writeProfileString(path, "falvor", "USERNAME", "Jane").ok());
    ASSERT_TRUE(platform::writeProfileString(path, "FALVOR", "NewKey", "1").ok());
    ASSERT_TRUE(platform::writeProfileString(path, "Third", "Key", "v").ok());
    EXPECT_EQ(readFile(path),
              "; settings\n"
              "[Falvor]\n"
              "UserName=Jane\n"
              "Quoted=\"  spaced  \"\n"
              "Single='x'\n"
              "Lonely=\"\n"
              "Empty=\n"
              "; Hidden=1\n"
              "NewKey=1\n"
              "\n"
              "[Other]\n"
              "UserName=Someone Else\n"
              "\n"
              "[Third]\n"
              "Key=v\n");
}

TEST(Profile, WritingCreatesFileAndFolderAndKeepsLineEnds)
{
    TempDir dir;
    const auto fresh = dir.file("new/sub/b.ini");
    ASSERT_TRUE(platform::writeProfileString(fresh, "Falvor", "Key", "a\r\nInjected=1").ok());
    EXPECT_EQ(readFile(fresh), "[Falvor]\nKey=a  Injected=1\n");

    const auto dos = dir.file("dos.ini");
    writeFile(dos, "[S]\r\nA=1\r\n");
    ASSERT_TRUE(platform::writeProfileString(dos, "S", "B", "2").ok());
    EXPECT_EQ(readFile(dos), "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(platform::getProfileString(dos, "S", "A", "", 10), "1");

    const auto oldMac = dir.file("mac.ini"); // a lone CR ends a line too
    writeFile(oldMac, "[S]\rA=1\rB=2");
    EXPECT_EQ(platform::getProfileString(oldMac, "S", "A", "", 10), "1");
    EXPECT_EQ(platform::getProfileString(oldMac, "S", "B", "", 10), "2");
}

TEST(Profile, FailedSaveNamesFileAndReasonAndKeepsTheOldFile)
{
    TempDir dir;
    writeFile(dir.file("plain"), "not a folder");
    const auto underFile = dir.file("plain/a.ini");
    const auto status = platform::writeProfileString(underFile, "S", "K", "V");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find(underFile), std::string::npos);
    EXPECT_NE(status.message().find("Not a directory"), std::string::npos) << status.message();

    // The rename at the end fails: the old content stays, no temporary is left.
    const auto blocked = dir.file("blocked.ini");
    ASSERT_TRUE(platform::makeDirectory(blocked));
    writeFile(blocked + "/keep", "x");
    auto profile = platform::ProfileFile{};
    profile.set("S", "K", "V");
    EXPECT_FALSE(profile.save(blocked).ok());
    EXPECT_EQ(readFile(blocked + "/keep"), "x");
    EXPECT_EQ(platform::findFiles(dir.path(), "*.*"), (std::vector<std::string>{"plain"}));
}

TEST(Profile, EveryValueSurvivesASaveAndARead)
{
    TempDir dir;
    const auto path = dir.file("a.ini");
    struct Case { std::string value, line; };
    const Case cases[] = {
        {"plain", "K=plain"},
        {"> ", "K=\"> \""},                   // a quote prefix keeps its blank
        {"\"> \"", "K=\"\"> \"\""},             // quotes that are part of the value
        {"  both  ", "K=\"  both  \""},
        {"\ttab", "K=\"\ttab\""},
        {"say \"hi\" there", "K=say \"hi\" there"}, // quotes inside need nothing
        {"'single'", "K=\"'single'\""},
        {"\"", "K=\"\"\""},
        {"ends with \"", "K=\"ends with \"\""},
        {"", "K="},
        {" ", "K=\" \""},
        {"a=b;c", "K=a=b;c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(platform::writeProfileString(path, "S", "K", c.value).ok());
        EXPECT_EQ(readFile(path), "[S]\n" + c.line + "\n");
        EXPECT_EQ(platform::getProfileString(path, "S", "K", "-", 80), c.value);
        // A second round changes nothing.
        ASSERT_TRUE(platform::writeProfileString(path, "S", "K", platform::getProfileString(path, "S", "K", "-", 80)).ok());
        EXPECT_EQ(readFile(path), "[S]\n" + c.line + "\n");
    }

    // What cannot be kept is stored as it will read: the value ends at a
    // NUL (a blank before it stays), line breaks become blanks.
    struct Cut { std::string value, reads; };
    const Cut cuts[] = {{std::string("ab \0cd", 6), "ab "}, {"two\nlines\r", "two lines "}};
    for (const auto& c : cuts) {
        ASSERT_TRUE(platform::writeProfileString(path, "S", "K", c.value).ok());
        EXPECT_EQ(platform::getProfileString(path, "S", "K", "-", 80), c.reads);
        ASSERT_TRUE(platform::writeProfileString(path, "S", "K", c.reads).ok());
        EXPECT_EQ(platform::getProfileString(path, "S", "K", "-", 80), c.reads);
    }
}

TEST(Profile, UnreadableFileIsNotOverwrittenOnUpdate)
{
    TempDir dir;
    ASSERT_TRUE(platform::makeDirectory(dir.file("d.ini")));
    platform::ProfileFile profile;
    EXPECT_FALSE(platform::ProfileFile::loadForUpdate(dir.file("d.ini"), profile).ok());
    EXPECT_TRUE(platform::ProfileFile::loadForUpdate(dir.file("missing.ini"), profile).ok());
    EXPECT_TRUE(profile.lines().empty());
    EXPECT_EQ(platform::getProfileString(dir.file("d.ini"), "S", "K", "dflt", 10), "dflt");
}

} // namespace
