#include "falvor/speller/spell_check.h"
#include "tests/speller/speller_fixtures.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <deque>

using namespace falvor;
using testing_support::TempDir;

namespace {

// An editor of plain lines joined by "\n" and a script of dialog answers.
class ScriptedHost : public SpellerHost {
public:
    explicit ScriptedHost(std::vector<std::string> lines) : lines_{std::move(lines)} {}

    void script(WordAction action, std::string text = {}) { answers_.push_back({action, std::move(text)}); }

    std::string text() const
    {
        std::string joined;
        for (const std::string& line : lines_)
            joined += line + "\n";
        return joined;
    }

    std::size_t lineCount() const override { return lines_.size(); }
    std::string lineText(std::size_t line) const override { return lines_[line]; }
    std::size_t lineStart(std::size_t line) const override
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i < line; ++i)
            start += lines_[i].size() + 1;
        return start;
    }
    void selectText(std::size_t start, std::size_t length) override
    {
        selectionStart_ = start;
        selectionLength_ = length;
    }
    void replaceSelection(std::string_view replacement) override
    {
        std::string all = text();
        all.replace(selectionStart_, selectionLength_, replacement);
        lines_.clear();
        for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
            lines_.push_back(all.substr(start, end - start));
    }
    WordAnswer askAboutWord(std::string_view word, const std::vector<std::string>& suggestions) override
    {
        asked.emplace_back(word);
        selected.push_back(text().substr(selectionStart_, selectionLength_));
        lastSuggestions = suggestions;
        if (answers_.empty())
            return {WordAction::Cancel, std::string{word}};
        WordAnswer answer = answers_.front();
        answers_.pop_front();
        if (answer.text.empty())
            answer.text = word;
        return answer;
    }
    void showMessage(std::string_view caption, std::string_view text, SpellerNotice notice) override
    {
        messages.push_back(std::string{caption} + ": " + std::string{text}
                           + (notice == SpellerNotice::Error ? " (error)" : ""));
    }

    std::vector<std::string> asked;
    std::vector<std::string> selected; // the editor's selection when each word was asked
    std::vector<std::string> lastSuggestions;
    std::vector<std::string> messages;

private:
    std::vector<std::string> lines_;
    std::deque<WordAnswer> answers_;
    std::size_t selectionStart_ = 0;
    std::size_t selectionLength_ = 0;
};

const QuotePrefixes kJohnDoe{"JD>", "JD>"};
const std::string kDone = "Spell Check: Spell check is done.";

class SpellCheckTest : public testing::Test {
protected:
    SpellCheckOutcome check(ScriptedHost& host, const QuotePrefixes& prefixes = kJohnDoe)
    {
        return spellCheck(host, dictionary_, prefixes);
    }

    TempDir dir_;
    std::string dictionary_ = speller_testing::writeFixtureDictionary(dir_.path());
};

} // namespace

TEST_F(SpellCheckTest, SkipsQuotedShortAndEmptyLinesAndChecksEveryOtherWord)
{
    ScriptedHost host{{
        "JD> teh quoted line is skipped",
        "AB> so is a line quoted from another author",
        "",
        "ab",
        "The quikc brown fox, 12 jumpz... over the dgo!",
        "I walk",
    }};
    host.script(WordAction::Skip);
    host.script(WordAction::Skip);
    host.script(WordAction::Skip);
    EXPECT_EQ(check(host), SpellCheckOutcome::Done);
    EXPECT_EQ(host.asked, (std::vector<std::string>{"quikc", "jumpz", "dgo"}));
    EXPECT_EQ(host.selected, host.asked) << "each word is selected while it is asked about";
    EXPECT_EQ(host.messages, std::vector<std::string>{kDone});
}

TEST_F(SpellCheckTest, QuotedMeansTheLastCharacterOfAPrefixAtItsPosition)
{
    ScriptedHost host{{"> xyzzy is not quoted", " > xyzzy is quoted"}};
    host.script(WordAction::Skip);
    EXPECT_EQ(check(host, {"", " >"}), SpellCheckOutcome::Done);
    EXPECT_EQ(host.asked, std::vector<std::string>{"xyzzy"});
    EXPECT_EQ(host.selected, std::vector<std::string>{"xyzzy"});
}

TEST_F(SpellCheckTest, ReplacementsTakeTheWordsCaseAndLaterWordsStillLineUp)
{
    ScriptedHost host{{"Teh quikc fox and teh dgo"}};
    host.script(WordAction::Replace, "THE");        // capitalised word: capital first letter
    host.script(WordAction::Replace, "Very Quick"); // lower-case word: all lower case
    host.script(WordAction::Replace, "the");
    host.script(WordAction::Replace, "dog");
    EXPECT_EQ(check(host), SpellCheckOutcome::Done);
    EXPECT_EQ(host.text(), "The very quick fox and the dog\n");
    EXPECT_EQ(host.selected, (std::vector<std::string>{"Teh", "quikc", "teh", "dgo"}));
}

TEST_F(SpellCheckTest, ReplacementLowerCasesCodePage437Letters)
{
    ScriptedHost host{{"the cafx"}};
    host.script(WordAction::Replace, "CAF\x90");
    ASSERT_EQ(check(host), SpellCheckOutcome::Done);
    EXPECT_EQ(host.text(), "the caf\x82\n");
}

TEST_F(SpellCheckTest, AddAndSkipAllCoverLaterOccurrences)
{
    {
        ScriptedHost host{{"Falvor reads qwkz", "falvor writes qwkz too"}};
        host.script(WordAction::Add);
        host.script(WordAction::SkipAll);
        EXPECT_EQ(check(host), SpellCheckOutcome::Done);
        EXPECT_EQ(host.asked, (std::vector<std::string>{"Falvor", "qwkz"}));
    }
    ScriptedHost next{{"falvor and qwkz"}};
    next.script(WordAction::Skip);
    check(next);
    EXPECT_EQ(next.asked, std::vector<std::string>{"qwkz"}) << "added words last, skipped ones do not";
}

TEST_F(SpellCheckTest, TheDialogGetsTheSuggestions)
{
    ScriptedHost host{{"the walx"}};
    host.script(WordAction::Skip);
    check(host);
    EXPECT_EQ(host.lastSuggestions, std::vector<std::string>{"walk"});
}

TEST_F(SpellCheckTest, CancellingEndsTheCheckAndSaysWhetherToSave)
{
    for (const auto& [action, outcome] : {std::pair{WordAction::Cancel, SpellCheckOutcome::Cancelled},
                                          std::pair{WordAction::CancelAndSave, SpellCheckOutcome::CancelledSave}}) {
        ScriptedHost host{{"teh dgo"}};
        host.script(action);
        EXPECT_EQ(check(host), outcome);
        EXPECT_EQ(host.asked, std::vector<std::string>{"teh"}) << "nothing asked after the cancel";
        EXPECT_EQ(host.messages, std::vector<std::string>{kDone});
        EXPECT_EQ(saveMayGoOn(outcome), action == WordAction::CancelAndSave);
    }
    // A cancelled check does not hold back a later one that finds nothing.
    ScriptedHost clean{{"the lazy dog"}};
    EXPECT_EQ(check(clean), SpellCheckOutcome::Done);
    EXPECT_TRUE(saveMayGoOn(SpellCheckOutcome::Done));
}

TEST_F(SpellCheckTest, AMissingDictionaryIsReportedAndTheTextLeftAlone)
{
    ScriptedHost host{{"teh dgo"}};
    const SpellCheckOutcome outcome = spellCheck(host, dir_.file("NODICT"), kJohnDoe);
    EXPECT_EQ(outcome, SpellCheckOutcome::NoDictionary);
    EXPECT_TRUE(saveMayGoOn(outcome));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Error: There was an error loading the dictionary. (error)"});
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(host.text(), "teh dgo\n");
}

TEST(SpellCheckPaths, TheDictionaryLivesInTheProgramDirectory)
{
    EXPECT_EQ(dictionaryPath("/home/user/falvor"), "/home/user/falvor/ORVDICT");
}
