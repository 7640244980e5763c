#include "falvor/packet/message_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using falvor::MessageHeader;

// A 128-byte header from a string laid out like the packets do.
MessageHeader headerFrom(std::string bytes)
{
    bytes.resize(falvor::blockSize, ' ');
    return *MessageHeader::parse(std::span{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string field(const MessageHeader& header, std::size_t offset, std::size_t width)
{
    return {header.bytes().begin() + offset, header.bytes().begin() + offset + width};
}

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

TEST(MessageHeader, ReadsEveryFieldOfAPacketHeader)
{
    std::string raw = " " + padded("1234", 7) + "03-05-01" + "09:07" + padded("JOHN DOE", 25)
        + padded("  Jane Roe", 25) + padded("  Subject", 25) + padded("", 12) + padded("1200", 8)
        + padded("3", 6) + "\xE1" + std::string{"\x39\x30", 2} + std::string{"\x07\x00", 2} + " ";
    const MessageHeader header = headerFrom(raw);
    EXPECT_FALSE(header.isPrivate());
    EXPECT_EQ(header.numberText(), "1234");
    EXPECT_EQ(header.number(), 1234);
    EXPECT_EQ(header.numberField(), "1234   ");
    EXPECT_EQ(header.date(), "03-05-01");
    EXPECT_EQ(header.time(), "09:07");
    EXPECT_EQ(header.to(), "JOHN DOE");
    EXPECT_EQ(header.from(), "Jane Roe");
    EXPECT_EQ(header.subject(), "Subject");
    EXPECT_EQ(header.reference(), "1200");
    EXPECT_EQ(header.blockCount(), 3);
    EXPECT_TRUE(header.isActive());
    EXPECT_EQ(header.conference(), 0x3039);
    EXPECT_EQ(header.logicalNumber(), 7);
}

TEST(MessageHeader, StatusByteDecidesPublicOrPrivate)
{
    const std::pair<char, bool> cases[] = {{' ', false}, {'-', false}, {'*', true}, {'+', true}, {'~', true}, {'\0', true}};
    for (const auto& [status, isPrivate] : cases)
        EXPECT_EQ(headerFrom(std::string(1, status)).isPrivate(), isPrivate) << int(status);
}

TEST(MessageHeader, TrimsSpacesThenNuls)
{
    const std::pair<std::string, std::string> cases[] = {
        {"  Subject" + std::string(16, ' '), "Subject"},
        {std::string(25, ' '), ""},
        {std::string("\0\0Hi\0", 5) + std::string(20, ' '), "Hi"},
        {std::string(" \0Hi\0 ", 6) + std::string(19, '\0'), std::string("Hi\0 ", 4)},
    };
    for (const auto& [subjectField, expected] : cases)
        EXPECT_EQ(headerFrom(std::string(71, ' ') + subjectField).subject(), expected);
}

TEST(MessageHeader, NumberFieldsThatAreNotNumbersReadAsZero)
{
    const std::pair<std::string, std::int32_t> cases[] = {{"  12  ", 12}, {"abc", 0}, {"", 0}, {"999999", 999999}, {"-4", -4}};
    for (const auto& [text, blocks] : cases)
        EXPECT_EQ(headerFrom(std::string(116, ' ') + padded(text, 6)).blockCount(), blocks) << text;
    EXPECT_EQ(headerFrom(" x7").number(), 0);
}

TEST(MessageHeader, ParseNeedsAWholeBlock)
{
    const std::array<std::uint8_t, 127> shortBlock{};
    EXPECT_FALSE(MessageHeader::parse(shortBlock));
}

TEST(MessageHeader, ReplyHeaderLayout)
{
    const MessageHeader header = falvor::makeReplyHeader({
        .status = falvor::header_status::privateReply,
        .conference = 1234,
        .written = {2001, 3, 5, 9, 7},
        .to = "JOHN DOE",
        .from = "A Name Longer Than Twenty-Five Characters",
        .subject = "Re: hello",
        .reference = "4567890",
        .blockCount = 4,
        .logicalNumber = 0x0102,
    });
    const auto& bytes = header.bytes();
    EXPECT_EQ(field(header, 0, 1), "*");
    EXPECT_EQ(field(header, 1, 7), "1234   ");
    EXPECT_EQ(field(header, 8, 8), "03-05-01");
    EXPECT_EQ(field(header, 16, 5), "09:07");
    EXPECT_EQ(field(header, 21, 25), padded("JOHN DOE", 25));
    EXPECT_EQ(field(header, 46, 25), "A Name Longer Than Twenty");
    EXPECT_EQ(field(header, 71, 25), padded("Re: hello", 25));
    EXPECT_EQ(field(header, 96, 12), std::string(12, ' '));
    EXPECT_EQ(field(header, 108, 8), "4567890 ");
    EXPECT_EQ(field(header, 116, 6), "4     ");
    EXPECT_EQ(bytes[122], 0xE1);
    EXPECT_EQ(bytes[123], 1234 & 0xFF);
    EXPECT_EQ(bytes[124], 1234 >> 8);
    EXPECT_EQ(bytes[125], 0x02);
    EXPECT_EQ(bytes[126], 0x01);
    EXPECT_EQ(bytes[127], ' ');
}

TEST(MessageHeader, TwoDigitYears)
{
    const std::pair<int, std::string> cases[] = {{1999, "12-31-99"}, {1995, "12-31-95"}, {2000, "12-31-00"}, {2026, "12-31-26"}};
    for (const auto& [year, date] : cases) {
        MessageHeader header;
        header.setDateTime({year, 12, 31, 23, 59});
        EXPECT_EQ(header.date(), date);
        EXPECT_EQ(header.time(), "23:59");
    }
}

TEST(MessageHeader, NewMessageHasASpaceReference)
{
    const MessageHeader header = falvor::makeReplyHeader({.conference = 7, .written = {2026, 1, 2, 3, 4}});
    EXPECT_EQ(field(header, 108, 8), std::string(8, ' '));
    EXPECT_EQ(header.numberText(), "7");
    EXPECT_FALSE(header.isPrivate());
    EXPECT_EQ(header.blockCount(), 1);
}

} // namespace
