#include "falvor/packet/message_file.h"

#include "falvor/packet/message_text.h"
#include "tests/packet/packet_fixtures.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using falvor::MessageFile;
using testing_support::TempDir;

TEST(MessageText, LineEndsBecomeCrLf)
{
    EXPECT_EQ(falvor::textWithCrLf("Hi\xE3there\xE3  "), "Hi\r\nthere\r\n  ");
    EXPECT_EQ(falvor::textWithCrLf(""), "");
}

TEST(MessageText, LinesDropThePadding)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(falvor::messageLines("one\xE3\xE3three\xE3    "), (Lines{"one", "", "three"}));
    EXPECT_EQ(falvor::messageLines("no end"), (Lines{"no end"}));
    EXPECT_EQ(falvor::messageLines("    "), Lines{});
}

TEST(MessageText, EncodingPadsToWholeBlocks)
{
    EXPECT_EQ(falvor::encodeMessageText({}), "");
    const std::string one = falvor::encodeMessageText({"Hello", ""});
    EXPECT_EQ(one.size(), 128u);
    EXPECT_EQ(one.substr(0, 7), "Hello\xE3\xE3");
    EXPECT_EQ(one.find_first_not_of(' ', 7), std::string::npos);
    EXPECT_EQ(falvor::encodeMessageText({std::string(127, 'x')}).size(), 128u);
    EXPECT_EQ(falvor::encodeMessageText({std::string(128, 'x')}).size(), 256u);
}

class MessageFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("MESSAGES.DAT");
};

TEST_F(MessageFileTest, ReadsHeaderAndTextAtABlockNumber)
{
    const std::string second = packet_fixtures::message(3, 11, {"Line one", "Line two"});
    testing_support::writeFile(path, packet_fixtures::packetFirstBlock()
        + packet_fixtures::message(1, 10, std::vector<std::string>(30, "filler line"))
        + second);
    const auto file = MessageFile::open(path);
    ASSERT_TRUE(file);
    const std::int64_t secondBlock = 1 + 1 + file->readHeader(2)->blockCount();
    const auto message = file->readMessage(secondBlock);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->header.number(), 11);
    EXPECT_EQ(message->header.conference(), 3);
    EXPECT_EQ(falvor::messageLines(message->text), (std::vector<std::string>{"Line one", "Line two"}));
    EXPECT_EQ(message->text.size(), 128u);
}

TEST_F(MessageFileTest, ReadsOnlyWhatTheFileHolds)
{
    struct Case {
        std::string blocks;
        std::size_t textBytes;
    };
    // The file holds one header and 200 bytes of text after it.
    const Case cases[] = {{"999999", 200}, {"2", 128}, {"1", 0}, {"0", 0}, {"-7", 0}, {"xyz", 0}};
    for (const Case& c : cases) {
        testing_support::writeFile(path, packet_fixtures::packetFirstBlock()
            + packet_fixtures::bytesOf(packet_fixtures::header(1, 1, c.blocks)) + std::string(200, 'T'));
        const auto message = MessageFile::open(path)->readMessage(2);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text.size(), c.textBytes) << c.blocks;
    }
}

TEST_F(MessageFileTest, BlocksOutsideTheFileAreNotRead)
{
    testing_support::writeFile(path, packet_fixtures::packetFirstBlock() + std::string(100, 'H'));
    const auto file = MessageFile::open(path);
    for (std::int64_t block : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2}, std::int64_t{3},
                               std::int64_t{1} << 60, std::numeric_limits<std::int64_t>::max()})
        EXPECT_FALSE(file->readMessage(block)) << block;
    EXPECT_TRUE(file->readHeader(1));
}

TEST_F(MessageFileTest, MissingFileDoesNotOpen)
{
    EXPECT_FALSE(MessageFile::open(path));
    EXPECT_FALSE(MessageFile::open(dir.path()));
}

TEST(ReplyFile, FirstBlockIsTheBbsidPadded)
{
    const auto block = falvor::replyFileFirstBlock("MYBOARD");
    EXPECT_EQ(std::string(block.begin(), block.end()), "MYBOARD" + std::string(121, ' '));
    const auto cut = falvor::replyFileFirstBlock(std::string(200, 'X'));
    EXPECT_EQ(std::string(cut.begin(), cut.end()), std::string(128, 'X'));
}

} // namespace
