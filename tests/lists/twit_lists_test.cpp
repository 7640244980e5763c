#include "falvor/lists/twit_lists.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using falvor::MessageHeader;
using falvor::TwitField;
using falvor::TwitLists;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

MessageHeader headerOf(const std::string& to, const std::string& from, const std::string& subject)
{
    MessageHeader header;
    header.setTo(to);
    header.setFrom(from);
    header.setSubject(subject);
    return header;
}

TEST(TwitLists, MatchesSubstringsWithoutRegardToCase)
{
    TwitLists lists;
    lists.setEntry(TwitField::To, 0, "bob");
    lists.setEntry(TwitField::From, 0, "  CAROL ");
    lists.setEntry(TwitField::Subject, 0, "Spam");
    lists.setEntry(TwitField::Subject, 1, "   ");
    struct Case {
        MessageHeader header;
        bool skipped;
    };
    for (const auto& [header, skipped] : std::vector<Case>{
             {headerOf("BOBBY", "X", "Hi"), true},
             {headerOf("Jimbob Jones", "X", "Hi"), true},
             {headerOf("Alice", "x carol x", "Hi"), true},
             {headerOf("Alice", "X", "cheap spam"), true},
             {headerOf("Alice", "Carl", "Hi"), false},
             // To entries are matched against To only.
             {headerOf("Alice", "Bob", "Hi"), false},
         })
        EXPECT_EQ(lists.matches(header), skipped) << header.to() << "/" << header.from() << "/" << header.subject();
}

TEST(TwitLists, LoadUsesTwentyLinesOfTwentySixCharactersAndStopsWhereAllAreEmpty)
{
    TempDir program;
    std::string froms;
    for (int i = 1; i <= 5; ++i)
        froms += "from" + std::to_string(i) + "\r\n";
    writeFile(program.file("SkipTo.Orv"), "to1\r\n");
    writeFile(program.file("SKIPFROM.ORV"), froms);
    writeFile(program.file("SkipSubj.Orv"), std::string(30, 'a') + "\r\n\r\n\r\n\r\n\r\n\r\nlate\r\n");
    auto lists = TwitLists::load(program.path());

    EXPECT_EQ(lists.entry(TwitField::Subject, 0), std::string(26, 'a'));
    // A To list of one and a From list of five: all six are used.
    EXPECT_TRUE(lists.matches(headerOf("x", "from5", "")));
    EXPECT_TRUE(lists.matches(headerOf("to1", "x", "")));
    // Past the fifth line all three lists are empty: "late" is not used.
    EXPECT_FALSE(lists.matches(headerOf("x", "x", "late news")));

    std::string many;
    for (int i = 1; i <= 21; ++i)
        many += "name" + std::to_string(i) + "x\r\n";
    writeFile(program.file("SKIPFROM.ORV"), many);
    lists = TwitLists::load(program.path());
    EXPECT_TRUE(lists.matches(headerOf("x", "name20x", "")));
    EXPECT_FALSE(lists.matches(headerOf("x", "name21x", "")));
}

TEST(TwitLists, MissingFilesMatchNothing)
{
    TempDir program;
    EXPECT_FALSE(TwitLists::load(program.path()).matches(headerOf("a", "b", "c")));
    EXPECT_FALSE(TwitLists::load(program.file("nowhere")).matches(headerOf("a", "b", "c")));
}

TEST(TwitFiles, WriteKeepsLinesExactlyAndAnEmptyListDeletesTheFile)
{
    TempDir program;
    writeFile(program.file("skipto.orv"), "old\r\n");
    ASSERT_TRUE(falvor::writeTwitFile(program.path(), TwitField::To, {"Bob ", "alice"}).ok());
    // The file is found without regard to case and written in place.
    EXPECT_EQ(readFile(program.file("skipto.orv")), "Bob \r\nalice\r\n");
    EXPECT_EQ(falvor::readTwitFile(program.path(), TwitField::To), (std::vector<std::string>{"Bob ", "alice"}));

    ASSERT_TRUE(falvor::writeTwitFile(program.path(), TwitField::To, {}).ok());
    EXPECT_FALSE(platform::fileExists(program.file("skipto.orv")));
    EXPECT_TRUE(falvor::writeTwitFile(program.path(), TwitField::Subject, {}).ok());
}

TEST(TwitFiles, AListBehindASymbolicLinkIsWrittenWhereItLies)
{
    TempDir program, shared;
    writeFile(shared.file("from.txt"), "old\r\n");
    std::filesystem::create_symlink(shared.file("from.txt"), program.file("SkipFrom.Orv"));
    ASSERT_TRUE(falvor::writeTwitFile(program.path(), TwitField::From, {"carol"}).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(program.file("SkipFrom.Orv")));
    EXPECT_EQ(readFile(shared.file("from.txt")), "carol\r\n");
}

} // namespace
