/*
 * Checks how the quote in a reply is built from the message being answered. expandPrefix and
 * expandQuoteHeader fill the %-codes of the templates from a MessageHeader, and wordWrapSplit cuts
 * a line at a width. quotePlain and quoteWrapped turn the text into prefixed CR LF lines and
 * record the prefixes used in a ReplyEnvelope. quoteWrapped goes through a work file when its
 * directory exists and builds the quote in memory when it does not, and the tests require both
 * ways to give the same text. headerForComposing cleans header fields before use, quoteForReply
 * chooses a quote from the settings, and quoteClipboard quotes pasted text.
 */
#include "falvor/compose/quote_templates.h"
#include "falvor/compose/quoting.h"
#include "falvor/compose/word_wrap.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using falvor::MessageHeader;
using falvor::QuoteTemplates;
using falvor::ReplyEnvelope;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Every header gets the same date and time, so the date and time codes expand the same way in each
// test.
MessageHeader answeredBy(const std::string& from, const std::string& to = "ALL", const std::string& subject = "Re: hi")
{
    MessageHeader header;
    header.setFrom(from);
    header.setTo(to);
    header.setSubject(subject);
    header.setDateTime({1994, 12, 10, 13, 45});
    return header;
}

TEST(QuoteTemplates, PrefixCodes)
{
    struct Case {
        const char* prefixTemplate;
        const char* from;
        const char* expected;
    };
    // In a prefix, %f is the initial of the sender's first word and %l the initial of the last
    // word. One word gives only %f, and an empty sender leaves %f as it is while %l expands to
    // nothing. An unknown code like %x and a lone % stay; in %%f the first % stays and %f expands.
    for (const auto& c : std::vector<Case>{
             {"%f%l>", "RED FOX", "RF>"},
             {"%f%l>", "SYSOP", "S>"},
             {"%f%l>", "  RED   FOX  ", "RF>"},
             {"%f%l>", "", "%f>"},
             {"%f%l %f%l", "RED FOX", "RF RF"},
             {"[%l]", "ALONE", "[]"},
             {"%x%f%", "RED FOX", "%xR%"},
             {"%%f", "RED FOX", "%R"},
         })
        EXPECT_EQ(falvor::expandPrefix(c.prefixTemplate, answeredBy(c.from)), c.expected)
            << c.prefixTemplate << " / " << c.from;
}

TEST(QuoteTemplates, HeaderCodes)
{
    struct Case {
        const char* headerTemplate;
        MessageHeader answered;
        const char* expected;
    };
    // %d gives month-day-two-digit year and %t gives hours:minutes. %n gives CR LF. %f and %l give
    // the sender's first and last words, and %i and %a give words of the To name, here JOHN and Q.
    for (const auto& c : std::vector<Case>{
             {"On %d %f %l wrote:%n", answeredBy("RED FOX"), "On 12-10-94 RED FOX wrote:\r\n"},
             {"%s at %t to %i %a", answeredBy("RED FOX", "JOHN Q DOE"), "Re: hi at 13:45 to JOHN Q"},
             // Empty values leave their codes, except %l.
             {"%f|%l|%i|%a|%s", answeredBy("", "ALL", ""), "%f||ALL|%a|%s"},
             // A value is never read again as a code.
             {"%s %d", answeredBy("RED FOX", "ALL", "50%d off"), "50%d off 12-10-94"},
         })
        EXPECT_EQ(falvor::expandQuoteHeader(c.headerTemplate, c.answered), c.expected) << c.headerTemplate;
}

TEST(WordWrap, SplitsAfterTheLastWordWithinTheWidth)
{
    struct Case {
        const char* text;
        std::size_t width;
        const char* line;
        const char* rest;
    };
    // The line keeps the words that fit the width, and the spaces at the cut belong to neither
    // half. A word with no space before the width is split at the width. Width 0 still takes one
    // character, so a split always moves on. Leading spaces before an overlong word give an empty
    // line.
    for (const auto& c : std::vector<Case>{
             {"short", 10, "short", ""},
             {"exactly10!", 10, "exactly10!", ""},
             {"hello worl again", 10, "hello worl", "again"},
             {"hello world again", 10, "hello", "world again"},
             {"hello     world", 10, "hello", "world"},
             {"abcdefghijklmno", 10, "abcdefghij", "klmno"},
             {"abc defghijklmnop", 10, "abc", "defghijklmnop"},
             {"  abcdefghijkl", 10, "", "abcdefghijkl"},
             {"ab", 0, "a", "b"},
         }) {
        const auto split = falvor::wordWrapSplit(c.text, c.width);
        EXPECT_EQ(split.line, c.line) << c.text;
        EXPECT_EQ(split.rest, c.rest) << c.text;
    }
}

TEST(QuotePlain, PrefixesCutsAndKeepsTheLastControlLineOut)
{
    const std::string longLine(80, 'x');
    struct Case {
        QuoteTemplates templates;
        bool withPrefixes;
        std::string text;
        std::string expected;
    };
    // The default templates put RF> before every line, blank ones too, and drop text after the
    // last CR LF. An 80-character line keeps 69 characters, which with the three of RF> makes 72.
    // The header's %n CR LF is followed by two more before the first quoted line. An empty second
    // prefix means the first prefix is used throughout.
    for (const auto& c : std::vector<Case>{
             {{}, true, "Hello\r\n\r\nWorld\r\n", "RF>Hello\r\nRF>\r\nRF>World\r\n"},
             {{}, true, "One\r\nnot quoted", "RF>One\r\n"},
             {{}, true, longLine + "\r\n", "RF>" + std::string(69, 'x') + "\r\n"},
             {{"%f%l>", "> ", ""}, true, "A\r\nB\r\nC\r\n", "RF>A\r\n> B\r\n> C\r\n"},
             {{"%f%l>", "", ""}, true, "A\r\nB\r\n", "RF>A\r\nRF>B\r\n"},
             {{"%f%l>", "%f%l>", "On %d %f %l wrote:%n"},
              true,
              "A\r\n",
              "On 12-10-94 RED FOX wrote:\r\n\r\n\r\nRF>A\r\n"},
             // A stored reply opened again: no prefixes, no header, 72 columns.
             {{"%f%l>", "%f%l>", "On %d wrote:"}, false, longLine + "\r\nB\r\n", std::string(72, 'x') + "\r\nB\r\n"},
         }) {
        ReplyEnvelope envelope;
        EXPECT_EQ(falvor::quotePlain(c.text, answeredBy("RED FOX"), c.templates, c.withPrefixes, envelope), c.expected);
        // The first prefix is recorded even when no prefixes are written.
        EXPECT_EQ(envelope.firstQuotePrefix, "RF>");
    }
}

// Gives each test its own work directory and envelope; quote() calls quoteWrapped with the default
// templates unless given others.
class QuoteWrappedTest : public ::testing::Test {
protected:
    TempDir work;
    ReplyEnvelope envelope;

    std::string quote(const std::string& text, const QuoteTemplates& templates = {})
    {
        return falvor::quoteWrapped(text, answeredBy("RED FOX"), templates, work.path(), envelope);
    }
};

// 15 words of four letters: 74 columns, "oooo" past column 69.
const std::string longLine = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo";
// The first 14 words take 69 columns, which is what fits after RF> in 72.
const std::string firstPart = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn";

TEST_F(QuoteWrappedTest, CarriesWordsIntoTheNextLineAndKeepsBlankLines)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // A word carried from a cut line goes in front of the next line's text. On a blank line it
    // takes the blank's place, keeping a trailing space. After the last line it gets a line of its
    // own.
    for (const auto& c : std::vector<Case>{
             {longLine + "\r\npppp qqqq\r\n\r\nrrrr\r\n",
              "RF>" + firstPart + "\r\nRF>oooo pppp qqqq\r\n\r\nRF>rrrr\r\n"},
             // Carried words fill a blank line.
             {longLine + "\r\n\r\nzzzz\r\n", "RF>" + firstPart + "\r\nRF>oooo \r\nRF>zzzz\r\n"},
             // Words carried past the last line are not lost.
             {longLine + "\r\n", "RF>" + firstPart + "\r\nRF>oooo\r\n"},
         })
        EXPECT_EQ(quote(c.text), c.expected);
    EXPECT_EQ(envelope.firstQuotePrefix, "RF>");
    EXPECT_EQ(envelope.otherQuotePrefix, "RF>");
}

TEST_F(QuoteWrappedTest, SharedQuoteMarkerFollowsTheNewPrefix)
{
    const std::string text = "JD> " + longLine + "\r\nJD> end\r\n";
    // 72 less "RF>" less "JD> " leaves 65 columns: "nnnn" moves on too.
    const std::string kept = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm";
    // The carried nnnn and oooo join the next line after its own JD> marker, so the marker is not
    // repeated inside the text.
    EXPECT_EQ(quote(text), "RF>JD> " + kept + "\r\nRF>JD> nnnn oooo end\r\n");
}

// Text a line shares whole with a neighbour is the line's own, not a
// quote marker with nothing after it.
TEST_F(QuoteWrappedTest, ALineSharedWholeWithANeighbourIsKept)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // In each case one line is all of its neighbour's start. That line, even a bare JD>, is quoted
    // whole and not taken as a marker to carry into the next line.
    for (const auto& c : std::vector<Case>{
             {"Thanks\r\nThanks again for the help\r\n", "RF>Thanks\r\nRF>Thanks again for the help\r\n"},
             {"-----\r\n-----\r\ntext\r\n", "RF>-----\r\nRF>-----\r\nRF>text\r\n"},
             {"JD> hi\r\nJD>\r\nJD> bye\r\n", "RF>JD> hi\r\nRF>JD>\r\nRF>JD> bye\r\n"},
         })
        EXPECT_EQ(quote(c.text), c.expected) << c.text;
}

TEST_F(QuoteWrappedTest, FirstPrefixOnlyOnceWhenAnOtherPrefixIsSet)
{
    // RF> goes on the first line only, the blank line gets no prefix, and later lines take the
    // other prefix.
    EXPECT_EQ(quote("one\r\n\r\ntwo\r\nthree\r\n", {"%f%l>", "> ", ""}), "RF>one\r\n\r\n> two\r\n> three\r\n");
}

TEST_F(QuoteWrappedTest, WritesTheWorkFileInPlaceOfALink)
{
    TempDir elsewhere;
    const std::string outside = elsewhere.file("outside.txt");
    writeFile(outside, "keep me");
    const std::string workFile = work.file("OrvTemp.Tmp");
    // The work file's name is made a link to a file outside the work directory.
    std::filesystem::create_symlink(outside, workFile);

    EXPECT_EQ(quote("one\r\ntwo\r\n"), "RF>one\r\nRF>two\r\n");
    // The outside file is untouched, and the link has been replaced by a plain file holding the
    // quote.
    EXPECT_EQ(readFile(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(workFile));
    EXPECT_EQ(readFile(workFile), "RF>one\r\nRF>two\r\n");
}

TEST_F(QuoteWrappedTest, QuotesEvenWithoutAWorkDirectory)
{
    const std::string missing = work.file("gone");
    // The work directory does not exist, yet the quote is built in memory and no file appears.
    EXPECT_EQ(falvor::quoteWrapped("one\r\n", answeredBy("RED FOX"), {}, missing, envelope), "RF>one\r\n");
    EXPECT_FALSE(platform::fileExists(missing + "/OrvTemp.Tmp"));
}

// The quote read back from the work file and the one made in memory when
// there is no work directory are the same text, and every line of it ends
// in CR LF, whatever line feeds the prefixes bring in.
TEST(QuoteWrapped, TheWorkFileAndMemoryGiveTheSameQuote)
{
    struct Case {
        MessageHeader answered;
        QuoteTemplates templates;
        std::string text;
        std::string expected;
    };
    // A name beginning with LF makes %f that LF, so the prefix becomes LF then F>, and both ways
    // write it as CR LF. An LF inside a prefix template is treated the same way. A lone CR inside
    // a line stays as it is.
    for (const auto& c : std::vector<Case>{
             {answeredBy("\nRED FOX"), {}, "one\r\n", "\r\nF>one\r\n"},
             {answeredBy("RED FOX"), {"%f\n%l>", "%f%l>", ""}, "one\r\ntwo\r\n", "R\r\nF>one\r\nRF>two\r\n"},
             {answeredBy("RED FOX"), {"%f%l>", "%f%l>", "%f wrote:"}, "a\rb\r\n", "RED wrote:\r\n\r\nRF>a\rb\r\n"},
         }) {
        TempDir work;
        ReplyEnvelope envelope;
        const std::string throughFile = falvor::quoteWrapped(c.text, c.answered, c.templates, work.path(), envelope);
        const std::string inMemory =
            falvor::quoteWrapped(c.text, c.answered, c.templates, work.file("missing"), envelope);
        // The first call left the work file behind; the second, with a missing directory, worked
        // in memory.
        EXPECT_TRUE(platform::fileExists(work.file("OrvTemp.Tmp")));
        EXPECT_EQ(throughFile, c.expected);
        EXPECT_EQ(inMemory, c.expected);
    }
}

// Composing takes a packet's header up with its control characters turned
// into spaces and a zero byte ending a field: none reaches the envelope,
// the quote header or the prefixes.
TEST(HeaderForComposing, ControlCharactersNeverReachTheReply)
{
    const MessageHeader shown = answeredBy(std::string{"RED\nFOX\0JUNK", 12}, "JOHN\033DOE", "Re:\ttabs\r\n");
    // Each control character becomes a space, anything after a zero byte is dropped, and trailing
    // spaces are trimmed. This gives RED FOX, JOHN DOE and Re: tabs.
    const MessageHeader header = falvor::headerForComposing(shown);
    EXPECT_EQ(header.from(), "RED FOX");
    EXPECT_EQ(header.to(), "JOHN DOE");
    EXPECT_EQ(header.subject(), "Re: tabs");
    EXPECT_EQ(header.date(), "12-10-94");

    // The envelope answers the sender, so its To is the old From and its From is the old To. From
    // and Subject come padded to 25 characters: 8 plus 17.
    const ReplyEnvelope answering = falvor::envelopeAnswering(shown, 3);
    EXPECT_EQ(answering.to, "RED FOX");
    EXPECT_EQ(answering.from, "JOHN DOE" + std::string(17, ' '));
    EXPECT_EQ(answering.subject, "Re: tabs" + std::string(17, ' '));
    EXPECT_EQ(answering.conferenceIndex, 3u);

    TempDir work;
    ReplyEnvelope envelope;
    EXPECT_EQ(falvor::quoteWrapped("text\r\n", header, {"%f%l>", "%f%l>", "%f %l wrote to %i %a about %s%n"},
                                   work.path(), envelope),
              "RED FOX wrote to JOHN DOE about Re: tabs\r\n\r\n\r\nRF>text\r\n");
}

TEST(QuoteForReply, FollowsQuoteRepAndWordWrap)
{
    testing_support::TempHome home;
    falvor::Settings settings = falvor::Settings::defaults();
    falvor::CfgRecord record;
    ReplyEnvelope envelope;
    const std::string text = longLine + "\r\n";
    // quoteRep off gives no quote. With wordWrap off, the plain quote cuts the 74-column line at
    // 69; with wordWrap on, the wrapped quote carries oooo to a line of its own.
    settings.quoteRep = false;
    EXPECT_EQ(falvor::quoteForReply(text, answeredBy("RED FOX"), settings, record, envelope), "");
    settings.quoteRep = true;
    settings.wordWrap = false;
    EXPECT_EQ(falvor::quoteForReply(text, answeredBy("RED FOX"), settings, record, envelope),
              "RF>" + longLine.substr(0, 69) + "\r\n");
    settings.wordWrap = true;
    EXPECT_EQ(falvor::quoteForReply(text, answeredBy("RED FOX"), settings, record, envelope),
              "RF>" + firstPart + "\r\nRF>oooo\r\n");
}

TEST(QuoteClipboard, PrefixesEveryLineWithTheInitialsOfTo)
{
    struct Case {
        std::string clipboard;
        std::string to;
        std::optional<std::string> expected;
    };
    // The prefix is the initials of the To name's first two words followed by >, so A B C gives
    // AB> and an empty name gives just >. Lone LF line ends become CR LF, a last line without an
    // end gets one, and lines are cut to 69 characters. Empty text and text over 64,000 bytes give
    // nullopt, while exactly 64,000 is still quoted.
    for (const auto& c : std::vector<Case>{
             {"one\r\ntwo\r\n", "RED FOX", "RF>one\r\nRF>two\r\n"},
             {"one\ntwo", "  SYSOP    ", "S>one\r\nS>two\r\n"},
             {"one\r\n\r\ntwo", "A B C", "AB>one\r\nAB>\r\nAB>two\r\n"},
             {std::string(100, 'y'), "", ">" + std::string(69, 'y') + "\r\n"},
             {"", "RED FOX", std::nullopt},
             {std::string(64'001, 'z'), "RED FOX", std::nullopt},
         })
        EXPECT_EQ(falvor::quoteClipboard(c.clipboard, c.to), c.expected) << c.clipboard.substr(0, 20);
    EXPECT_TRUE(falvor::quoteClipboard(std::string(64'000, 'z'), "X"));
}

} // namespace
