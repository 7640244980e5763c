/*
 * Checks how a ReplyDraft becomes the packet's reply messages. replyMessages builds each message's
 * header, adds the signature and tear line the settings ask for, pads the text to whole 128-byte
 * blocks and splits long drafts into parts. writeReply stores those parts in a ReplyStore, and its
 * message and index files are read back here. draftOf gives every draft the same envelope, and
 * rawField reads header bytes at a fixed offset and width, so the layout is checked byte by byte.
 */
#include "falvor/compose/reply_writer.h"

#include "falvor/packet/message_file.h"
#include "falvor/packet/message_index.h"
#include "falvor/packet/message_text.h"
#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using falvor::HeaderDateTime;
using falvor::ReplyDraft;
using falvor::ReplyWriterSettings;
using testing_support::TempDir;

// Ends each line of the stored text, written wherever the draft or the signature had a line end.
const std::string e3 = "\xE3";
// Surrounds the program name in one style of tear line; the other style uses asterisks.
const std::string fe = "\xFE";
// A fixed write time keeps the dates and times in headers and signatures predictable.
const HeaderDateTime written{1994, 12, 10, 13, 5};

ReplyDraft draftOf(std::vector<std::string> lines)
{
    ReplyDraft draft;
    draft.lines = std::move(lines);
    draft.envelope.from = "ME";
    draft.envelope.to = "RED FOX";
    draft.envelope.subject = "Hello there";
    draft.envelope.answeredNumber = "1234567";
    draft.envelope.tagLine = "Fun text";
    return draft;
}

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// Strips the spaces that pad the text to whole blocks, so expected texts can be written without
// them.
std::string withoutPadding(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Reads width raw bytes from offset, zero bytes and padding included.
std::string rawField(const falvor::MessageHeader& header, std::size_t offset, std::size_t width)
{
    return {reinterpret_cast<const char*>(header.bytes().data() + offset), width};
}

TEST(ReplyWriter, HeaderFields)
{
    struct Case {
        HeaderDateTime when;
        bool isPrivate;
        std::string answeredNumber;
        std::string date;
        std::string time;
        char status;
        std::string reference;
    };
    // A private reply has status *. The reference holds the answered number without its
    // surrounding spaces, left aligned in 8 bytes. An empty or all-space number leaves six zero
    // bytes and two spaces.
    for (const auto& c : std::vector<Case>{
             {{1999, 1, 2, 0, 0}, false, "1234567", "01-02-99", "00:00", ' ', "1234567 "},
             {{2000, 12, 31, 23, 59}, true, "42     ", "12-31-00", "23:59", '*', "42      "},
             {{2000, 12, 31, 23, 59}, true, "   1212", "12-31-00", "23:59", '*', "1212    "},
             {{2005, 3, 5, 9, 7}, false, "", "03-05-05", "09:07", ' ', std::string(6, '\0') + "  "},
             {{2005, 3, 5, 9, 7}, false, "       ", "03-05-05", "09:07", ' ', std::string(6, '\0') + "  "},
         }) {
        ReplyDraft draft = draftOf({"Hi"});
        draft.envelope.isPrivate = c.isPrivate;
        draft.envelope.answeredNumber = c.answeredNumber;
        const auto messages = falvor::replyMessages(draft, {}, 1234, 7, c.when);
        ASSERT_EQ(messages.size(), 1u);
        const falvor::MessageHeader& header = messages[0].header;
        EXPECT_EQ(header.status(), c.status);
        // The conference number passed in, 1234, is written as text left aligned in 7 bytes.
        EXPECT_EQ(rawField(header, 1, 7), "1234   ");
        EXPECT_EQ(rawField(header, 8, 8), c.date);
        EXPECT_EQ(rawField(header, 16, 5), c.time);
        EXPECT_EQ(rawField(header, 21, 25), "RED FOX" + std::string(18, ' '));
        EXPECT_EQ(rawField(header, 46, 25), "ME" + std::string(23, ' '));
        EXPECT_EQ(rawField(header, 71, 25), "Hello there" + std::string(14, ' '));
        EXPECT_EQ(rawField(header, 96, 12), std::string(12, ' '));
        EXPECT_EQ(rawField(header, 108, 8), c.reference);
        // The block count includes the header: one block of text plus the header gives 2.
        EXPECT_EQ(rawField(header, 116, 6), "2     ");
        EXPECT_EQ(header.activeFlag(), 0xE1);
        // Conference and logical number are also kept as numbers, and the 7 passed in becomes the
        // logical number.
        EXPECT_EQ(header.conference(), 1234);
        EXPECT_EQ(header.logicalNumber(), 7);
        EXPECT_EQ(header.bytes()[127], ' ');
    }
}

TEST(ReplyWriter, SignatureAndTearLine)
{
    const std::string text = "Hi" + e3;
    const std::string signature = "Bye 12/10/94 13:05" + e3 + "Me" + e3;
    const std::string falvorTear = "---" + e3 + " " + fe + " Falvor 1.14 " + fe + " Fun text" + e3;
    const std::string fidoTear = "---" + e3 + " * Falvor 1.14 * Fun text" + e3;
    struct Case {
        ReplyWriterSettings settings;
        bool edited;
        bool disableTagLine;
        std::string expected;
    };
    // The settings fields are: signature on, asterisk style tear line, and signature template. The
    // signature, with %d as month/day/year, goes before the tear line, and the tag line follows
    // the program name. disableTagLine drops the whole tear line. An edited reply gets neither
    // signature nor tear line.
    for (const auto& c : std::vector<Case>{
             {{false, false, ""}, false, false, text + falvorTear},
             {{false, true, ""}, false, false, text + fidoTear},
             {{true, false, "Bye %d %t\r\nMe"}, false, false, text + signature + falvorTear},
             {{true, true, "Bye %d %t\nMe"}, false, true, text + signature},
             {{true, true, "Bye %d %t"}, true, false, text},
         }) {
        ReplyDraft draft = draftOf({"Hi"});
        draft.isEditedReply = c.edited;
        draft.envelope.disableTagLine = c.disableTagLine;
        const auto messages = falvor::replyMessages(draft, c.settings, 1, 0, written);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(withoutPadding(messages[0].textBlocks), c.expected);
    }
}

TEST(ReplyWriter, ExpandsEverySignatureCode)
{
    // Every %d and %t is replaced, each CR LF becomes the line-end byte, and an unknown %x stays.
    EXPECT_EQ(falvor::expandSignature("%d|%t|%d\r\n\r\n%x", {2001, 3, 5, 9, 7}),
              "03/05/01|09:07|03/05/01" + e3 + e3 + "%x");
}

TEST(ReplyWriter, TrailingBlankLinesAreDroppedAndLinesCut)
{
    struct Case {
        std::vector<std::string> lines;
        std::string expected;
    };
    // Trailing lines that are empty, all spaces, or a zero byte and a space are dropped, but a
    // blank line between text stays. An empty draft still ends in one line end, and a
    // 200-character line is cut to 128.
    for (const auto& c : std::vector<Case>{
             {{"a", "", "b", "  ", std::string("\0 ", 2), ""}, "a" + e3 + e3 + "b" + e3},
             {{}, e3},
             {{"", " "}, e3},
             {{std::string(200, 'x')}, std::string(128, 'x') + e3},
         }) {
        ReplyDraft draft = draftOf(c.lines);
        draft.envelope.disableTagLine = true;
        EXPECT_EQ(withoutPadding(falvor::replyMessages(draft, {}, 1, 0, written)[0].textBlocks), c.expected);
    }
}

TEST(ReplyWriter, PaddingFillsTheLastBlockOnly)
{
    struct Case {
        std::size_t lineLength;
        std::size_t textBytes;
        std::string blockField;
    };
    // A line of 127 characters and its line end fill exactly one block.
    for (const auto& c : std::vector<Case>{{127, 128, "2     "}, {128, 256, "3     "}, {1, 128, "2     "}}) {
        ReplyDraft draft = draftOf({std::string(c.lineLength, 'x')});
        draft.envelope.disableTagLine = true;
        const auto message = falvor::replyMessages(draft, {}, 1, 0, written)[0];
        // 128 characters and their line end need 256 bytes, two blocks, and the header's field
        // counts those two plus one.
        EXPECT_EQ(message.textBlocks.size(), c.textBytes) << c.lineLength;
        EXPECT_EQ(rawField(message.header, 116, 6), c.blockField) << c.lineLength;
    }
}

TEST(ReplyWriter, PartsOfNinetyFiveLines)
{
    const ReplyWriterSettings settings{true, false, "Sig"};
    const std::string tail = "Sig" + e3 + "---" + e3 + " " + fe + " Falvor 1.14 " + fe + " Fun text" + e3;

    // 95 lines fit in one message.
    EXPECT_EQ(falvor::replyMessages(draftOf(numberedLines(95)), settings, 1, 0, written).size(), 1u);

    const auto parts = falvor::replyMessages(draftOf(numberedLines(96)), settings, 1, 3, written);
    ASSERT_EQ(parts.size(), 2u);
    std::string first;
    for (const auto& line : numberedLines(95))
        first += line + e3;
    EXPECT_EQ(withoutPadding(parts[0].textBlocks), first + e3 + "(Continued next message...)" + e3 + tail);
    EXPECT_EQ(withoutPadding(parts[1].textBlocks), "(Continued from previous message...)" + e3 + "line 96" + e3 + tail);
    EXPECT_EQ(parts[0].header.logicalNumber(), 3);
    EXPECT_EQ(parts[1].header.logicalNumber(), 4);
    for (const auto& part : parts)
        EXPECT_EQ(static_cast<std::size_t>(part.header.blockCount()), 1 + part.textBlocks.size() / 128);
}

class ReplyStoreRoundTrip : public ::testing::Test {
protected:
    TempDir work;
    falvor::ReplyStore store{work.path(), "TESTBBS"};
    falvor::ReplyClock clock = [] { return written; };
};

TEST_F(ReplyStoreRoundTrip, RepliesReadBackAsThePacketHoldsThem)
{
    ReplyDraft longReply = draftOf(numberedLines(100));
    // The 100 lines are stored as two parts, so with the short reply the store holds three
    // messages.
    ASSERT_TRUE(falvor::writeReply(store, 7, longReply, {true, true, "Regards\r\n%d"}, clock));
    EXPECT_TRUE(platform::fileExists(store.indexPath()));
    ReplyDraft shortReply = draftOf({"Short"});
    shortReply.envelope.isPrivate = true;
    ASSERT_TRUE(falvor::writeReply(store, 12, shortReply, {true, false, "Regards"}, clock));
    EXPECT_EQ(store.replyCount(), 3);
    const auto index = falvor::readIndexFile(store.indexPath());
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), 3u);
    // Block 1 is the store's own block: the first reply's header is block 2.
    EXPECT_EQ((*index)[0].block, 2);
    ASSERT_TRUE(store.close());

    const auto packed = falvor::MessageFile::open(store.messagePath());
    ASSERT_TRUE(packed);
    std::vector<falvor::StoredMessage> messages;
    // forEachMessage yields each message's starting block, and readMessage reads the header and
    // text there.
    packed->forEachMessage(
        [&](std::uint64_t block, const falvor::MessageHeader&) { messages.push_back(*packed->readMessage(block)); });
    ASSERT_EQ(messages.size(), 3u);

    auto lines = falvor::messageLines(messages[0].text);
    ASSERT_GE(lines.size(), 95u);
    EXPECT_EQ(lines[94], "line 95");
    EXPECT_EQ(lines[96], "(Continued next message...)");
    EXPECT_EQ(lines[97], "Regards");
    EXPECT_EQ(lines[98], "12/10/94");
    EXPECT_EQ(lines[99], "---");
    EXPECT_EQ(lines[100], " * Falvor 1.14 * Fun text");

    lines = falvor::messageLines(messages[1].text);
    EXPECT_EQ(lines[0], "(Continued from previous message...)");
    EXPECT_EQ(lines[5], "line 100");

    // The short reply is private and carries conference 12 both as a number and as the header's
    // number text.
    EXPECT_TRUE(messages[2].header.isPrivate());
    EXPECT_EQ(messages[2].header.conference(), 12);
    EXPECT_EQ(messages[2].header.numberText(), "12");
    lines = falvor::messageLines(messages[2].text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Short");
    EXPECT_EQ(lines[1], "Regards");
    EXPECT_EQ(lines[3], " " + fe + " Falvor 1.14 " + fe + " Fun text");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].header.logicalNumber(), i);
        EXPECT_EQ(messages[i].header.date(), "12-10-94");
        EXPECT_EQ(messages[i].header.time(), "13:05");
        // Each text fills exactly the blocks the header counts, less the header's own block, times
        // 128.
        EXPECT_EQ(messages[i].text.size(), static_cast<std::size_t>(messages[i].header.blockCount() - 1) * 128);
    }
}

TEST_F(ReplyStoreRoundTrip, AStoreThatCannotBeOpenedStoresNothing)
{
    // A plain file named notadir stands where the store needs a directory, so the store cannot be
    // opened.
    testing_support::writeFile(work.file("notadir"), "");
    falvor::ReplyStore broken{work.file("notadir"), "TESTBBS"};
    const auto stored = falvor::writeReply(broken, 1, draftOf({"Hi"}), {}, clock);
    EXPECT_FALSE(stored);
    EXPECT_EQ(stored.message(), "Unable to open reply file...");
    EXPECT_EQ(broken.replyCount(), 0);
}

} // namespace
