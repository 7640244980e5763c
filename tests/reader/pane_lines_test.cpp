/*
 * Checks how a message body becomes lines for the colour pane. looksQuoted judges a line from its
 * opening characters. paneLines splits CRLF text, cuts long lines and marks quotes. TextBuffer
 * caps the stored text and stops it at a zero byte.
 */
#include "falvor/reader/pane_lines.h"

#include "falvor/packet/message_text.h"
#include "falvor/reader/text_buffer.h"

#include <gtest/gtest.h>

namespace {

using falvor::paneLines;

TEST(QuoteLine, FollowsTheFirstFourCharacters)
{
    struct Case {
        std::string line;
        bool quote;
    };
    // In these cases a '>', '!' or ':' among the first characters marks a quote, with leading
    // blanks not counted. Brackets, dashes and quote marks do not, and neither do empty or blank
    // lines.
    for (const auto& [line, quote] : std::vector<Case>{
             {"> quoted text", true},
             {"JS> quoted text", true},
             {"  JS> indented initials", true},
             {"Hi! there", true},
             {"Ordinary sentence here.", false},
             {"(and a word", false},
             {"-- dashed word", false},
             {"It's \"fine\", [ok] {yes}.", false},
             {"Ab:", true},
             {"Ab", false},
             {"", false},
             {"    ", false},
         })
        EXPECT_EQ(falvor::looksQuoted(line), quote) << line;
}

TEST(PaneLines, ThreeDashesTurnQuoteDetectionOffForTheRest)
{
    // "--- Falvor 1.0" goes on past its dashes, so "> two" still counts as a quote. Only the line
    // that is just three dashes within blanks turns detection off for every line after it.
    auto lines = paneLines("> one\r\n--- Falvor 1.0\r\n> two\r\n  ---  \r\n> three\r\nplain\r\n");
    std::vector<bool> quotes;
    for (const auto& line : lines)
        quotes.push_back(line.quote);
    EXPECT_EQ(quotes, (std::vector<bool>{true, false, true, false, false, false}));
}

TEST(PaneLines, ShowsNinetyCharactersALineAndNothingAfterTheLastLineEnd)
{
    // The 95-character line shows as 90 characters. The 60 blanks after the last CRLF make no line
    // at all.
    std::string text = std::string(95, 'x') + "\r\nnext\r\n" + std::string(60, ' ');
    auto lines = paneLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string(90, 'x'));
    EXPECT_EQ(lines[1].text, "next");
}

TEST(PaneLines, ABlockOfLineEndsGivesThatManyEmptyLines)
{
    // textWithCrLf turns each of these 128 bytes into a line end, giving 128 empty lines, none
    // quoted.
    auto text = falvor::textWithCrLf(std::string(128, '\xE3'));
    auto lines = paneLines(text);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_TRUE(lines[127].text.empty());
    EXPECT_FALSE(lines[127].quote);
}

TEST(TextBuffer, NeverHoldsMoreThanItsSizeAndEndsAtAZeroByte)
{
    falvor::TextBuffer buffer;
    // 70,000 bytes exceed kCapacity: append reports false and keeps exactly kCapacity bytes, and
    // any further append fails.
    EXPECT_FALSE(buffer.append(std::string(70'000, 'a')));
    EXPECT_EQ(buffer.text().size(), falvor::TextBuffer::kCapacity);
    EXPECT_FALSE(buffer.append("b"));

    buffer.clear();
    // The append itself succeeds, but the text stops at the zero byte, so neither "two" nor the
    // later "three" is seen.
    EXPECT_TRUE(buffer.append(std::string{"one\0two", 7}));
    buffer.append("three");
    EXPECT_EQ(buffer.text(), "one");
}

} // namespace
