#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::string_literals;

TEST(Text, TrimFieldRemovesSpacesThenNuls)
{
    struct Case { std::string field, trimmed; };
    const Case cases[] = {
        {"  Subject                ", "Subject"},
        {std::string(25, ' '), ""},
        {"Name\0\0\0"s, "Name"},
        {" \0Name\0 "s, "Name"},
        {"\0 Name \0"s, " Name "}, // NULs outside, spaces inside: spaces stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::trimField(c.field), c.trimmed) << '"' << c.field << '"';
}

TEST(Text, UpperCaseTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(platform::toUpperAscii("abc xyz-09\x81\xe3"), "ABC XYZ-09\x81\xe3");
    EXPECT_EQ(platform::toLowerAscii("ReadMe.TXT"), "readme.txt");
    EXPECT_TRUE(platform::equalsNoCase("control.dat", "CONTROL.DAT"));
    EXPECT_FALSE(platform::equalsNoCase("control.dat", "CONTROL.DA"));
}

TEST(Text, PadLeftTrimsThenFills)
{
    EXPECT_EQ(platform::padLeft("7", 3, '0'), "007");
    EXPECT_EQ(platform::padLeft(" 5 ", 2, '0'), "05");
    EXPECT_EQ(platform::padLeft("1234", 3, '0'), "1234");
    EXPECT_EQ(platform::padLeft("", 2, '0'), "00");
}

TEST(Text, Utf8PrefixNeverEndsInsideACharacter)
{
    struct Case {
        std::string_view text;
        std::size_t maxBytes;
        std::string_view prefix;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ab\xC3\xA9", 3, "ab"}, // é would need 2
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
        {"a\xE2\x82\xAC", 3, "a"},     // € needs 3
        {"a\xF0\x9F\x93\xAC", 4, "a"}, // four bytes
        {"\xC3\xA9\xC3\xA9", 1, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::utf8Prefix(c.text, c.maxBytes), c.prefix) << c.text << " in " << c.maxBytes;
}

TEST(Text, ParseDecimalReadsLikeTheClassicConversion)
{
    struct Case { const char* text; std::int64_t value; };
    const Case cases[] = {
        {"123", 123}, {"  42", 42}, {"-7", -7}, {"+8", 8}, {"12abc", 12},
        {"abc", 0}, {"", 0}, {"-", 0}, {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999999", INT64_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::parseDecimal(c.text), c.value) << c.text;
}

TEST(Text, ParseWholeDecimalRefusesTrailingJunk)
{
    struct Case { const char* text; std::optional<std::int64_t> value; };
    const Case cases[] = {
        {"10", 10}, {" 10 ", 10}, {"\t7\t", 7}, {"-3", -3}, {"+4", 4}, {"0", 0},
        {"10abc", std::nullopt}, {"12 3", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"-", std::nullopt},
        {"99999999999999999999999", INT64_MAX}, {"-99999999999999999999999", INT64_MIN},
        {"99999999999999999999999x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::parseWholeDecimal(c.text), c.value) << c.text;
}

} // namespace
