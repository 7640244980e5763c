#include "falvor/speller/dictionary_index.h"
#include "falvor/speller/speller.h"
#include "tests/speller/speller_fixtures.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace falvor;
using speller_testing::writeFixtureDictionary;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class SpellerTest : public testing::Test {
protected:
    Speller load()
    {
        std::optional<Speller> speller = Speller::load(dictionary_);
        if (!speller)
            throw std::runtime_error("the fixture dictionary did not load");
        return std::move(*speller);
    }

    TempDir dir_;
    std::string dictionary_ = writeFixtureDictionary(dir_.path());
};

std::optional<Speller> loadText(const TempDir& dir, const std::string& dictionary)
{
    writeFile(dir.file("ORVDICT"), dictionary);
    return Speller::load(dir.file("ORVDICT"));
}

} // namespace

TEST_F(SpellerTest, WordsOfTheDictionaryAndTheirFlaggedForms)
{
    Speller speller = load();
    ASSERT_GE(speller.index().size(), 3u) << "the fixture spans several stretches";
    const struct {
        const char* word;
        bool accepted;
    } cases[] = {
        {"I", true},        {"x", true},         {"walk", true},      {"Walking", true}, {"walkly", true},
        {"walks", false},   {"making", true},    {"twentieth", true}, {"cat's", true},   {"CAT", true},
        {"the", true},      {"teh", false},      {"bab", true},       {"yix", true},     {"yixx", false},
        {"aardvark", false}, // before the first line
        {"zzz", false},      // after the last line
        {"Robert", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speller.accepts(c.word), c.accepted) << c.word;
}

TEST_F(SpellerTest, IndexEntriesAreFoundAsWellAsLinesBetweenThem)
{
    Speller speller = load();
    for (const DictionaryIndexEntry& entry : speller.index().entries())
        EXPECT_TRUE(speller.accepts(entry.text)) << entry.text;
    for (const std::string& line : speller_testing::fixtureLines())
        EXPECT_TRUE(speller.accepts(line.substr(0, line.find('/')))) << line;
}

TEST_F(SpellerTest, SuggestionsAreNearbyStemsThatSoundAlike)
{
    Speller speller = load();
    ASSERT_FALSE(speller.accepts("Robbert"));
    EXPECT_EQ(speller.suggestions(), std::vector<std::string>{"Robert"});
    ASSERT_FALSE(speller.accepts("thee"));
    EXPECT_EQ(speller.suggestions(), (std::vector<std::string>{"the", "too"}));
    ASSERT_FALSE(speller.accepts("walx"));
    EXPECT_EQ(speller.suggestions(), std::vector<std::string>{"walk"}) << "the stem, without its flags";
    ASSERT_FALSE(speller.accepts("yusty"));
    EXPECT_EQ(speller.suggestions(), std::vector<std::string>{"yust"}) << "after the last line";
}

TEST(Speller, SuggestionsSoundLikeTheStemNotItsFlags)
{
    TempDir dir;
    std::optional<Speller> speller = loadText(dir, "borrow/G\r\ncat/M\r\n");
    ASSERT_TRUE(speller);
    const struct {
        const char* word;
        const char* suggestion;
    } cases[] = {{"borow", "borrow"}, {"catt", "cat"}};
    for (const auto& c : cases) {
        ASSERT_FALSE(speller->accepts(c.word)) << c.word;
        EXPECT_EQ(speller->suggestions(), std::vector<std::string>{c.suggestion}) << c.word;
    }
}

TEST_F(SpellerTest, AddedWordsLastSkippedWordsDoNot)
{
    {
        Speller speller = load();
        ASSERT_FALSE(speller.accepts("Falvor"));
        ASSERT_FALSE(speller.accepts("qwkz"));
        ASSERT_FALSE(speller.accepts("zzyzx"));
        ASSERT_TRUE(speller.addWord("Falvor"));
        ASSERT_TRUE(speller.addWord("zzyzx")); // sorts after the last line
        speller.skipAll("qwkz");
        EXPECT_TRUE(speller.accepts("falvor"));
        EXPECT_TRUE(speller.accepts("ZZYZX"));
        EXPECT_TRUE(speller.accepts("QWKZ"));
    }
    Speller next = load();
    EXPECT_TRUE(next.accepts("FALVOR"));
    EXPECT_TRUE(next.accepts("zzyzx"));
    EXPECT_FALSE(next.accepts("qwkz"));
}

TEST_F(SpellerTest, TheIndexIsBuiltOnceAndKept)
{
    EXPECT_FALSE(std::filesystem::exists(dictionary_ + ".NDX"));
    const std::size_t entries = load().index().size();
    const std::string saved = readFile(dictionary_ + ".NDX");
    EXPECT_EQ(decodeIndex(saved, 1u << 20)->size(), entries);
    EXPECT_TRUE(std::filesystem::exists(dictionary_ + ".PER"));

    // A dictionary changed afterwards is still read through the old index.
    DictionaryIndex stale;
    stale.insert({"cat/M", 0});
    writeFile(dictionary_ + ".NDX", encodeIndex(stale));
    EXPECT_EQ(load().index().size(), 1u);
}

TEST_F(SpellerTest, ADamagedIndexIsBuiltAgain)
{
    const std::size_t entries = load().index().size();
    const std::string saved = readFile(dictionary_ + ".NDX");
    writeFile(dictionary_ + ".NDX", saved.substr(0, saved.size() / 2));
    Speller speller = load();
    EXPECT_EQ(speller.index().size(), entries);
    EXPECT_TRUE(speller.accepts("walking"));
    EXPECT_EQ(readFile(dictionary_ + ".NDX"), saved);
}

TEST_F(SpellerTest, FilesAreFoundWithoutRegardToCase)
{
    std::filesystem::rename(dictionary_, dir_.file("OrvDict"));
    writeFile(dir_.file("OrvDict.per"), std::string("\x04\x00" "qwkz", 6));
    Speller speller = load();
    EXPECT_TRUE(speller.accepts("qwkz"));
    EXPECT_TRUE(std::filesystem::exists(dir_.file("OrvDict.NDX")));
    EXPECT_FALSE(std::filesystem::exists(dictionary_));
}

TEST(Speller, MissingDictionaryDoesNotLoad)
{
    TempDir dir;
    EXPECT_FALSE(Speller::load(dir.file("ORVDICT")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("ORVDICT.NDX")));
}

TEST(Speller, OneLineDictionaryBracketsWordsOnBothSides)
{
    TempDir dir;
    std::optional<Speller> speller = loadText(dir, "walk/GY\r\n");
    ASSERT_TRUE(speller);
    EXPECT_TRUE(speller->accepts("walk"));
    EXPECT_TRUE(speller->accepts("walking"));
    EXPECT_FALSE(speller->accepts("wal"));
    EXPECT_FALSE(speller->accepts("zebra"));
}

TEST(Speller, EmptyDictionaryStillHasThePersonalList)
{
    TempDir dir;
    std::optional<Speller> speller = loadText(dir, "");
    ASSERT_TRUE(speller);
    EXPECT_FALSE(speller->accepts("word"));
    ASSERT_TRUE(speller->addWord("word"));
    EXPECT_TRUE(speller->accepts("word"));
}
