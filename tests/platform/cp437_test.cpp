#include "platform/base/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::string_literals;

TEST(Cp437, TableHasTheScreenGlyphs)
{
    struct Case { unsigned char byte; char32_t code; };
    const Case cases[] = {
        {0x01, U'\u263A'}, {0x0F, U'\u263C'}, {0x10, U'\u25BA'}, {0x1F, U'\u25BC'},
        {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
        {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xC4, U'\u2500'},
        {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::cp437ToUnicode(c.byte), c.code) << std::hex << int(c.byte);

    std::set<char32_t> distinct;
    for (int byte = 0; byte < 256; ++byte)
        distinct.insert(platform::cp437ToUnicode(static_cast<unsigned char>(byte)));
    EXPECT_EQ(distinct.size(), 256u);
}

TEST(Cp437, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // With no controls kept, every byte goes through its glyph and back.
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(all, "")), all);
    // With the default kept controls, too.
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(all)), all);
}

TEST(Cp437, KeptControlsPassThroughOthersBecomePictures)
{
    EXPECT_EQ(platform::cp437ToUtf8("a\tb\r\n\x1b[0m\x01"), "a\tb\r\n\x1b[0m\u263A");
    EXPECT_EQ(platform::cp437ToUtf8("\t\x0d", ""), "\u25CB\u266A");
    EXPECT_EQ(platform::cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
    EXPECT_EQ(platform::cp437ToUtf8("a\0b"s), "a b");
}

TEST(Cp437, UnknownAndMalformedUtf8BecomeTheReplacement)
{
    EXPECT_EQ(platform::utf8ToCp437("caf\u00E9 \u20AC"), "caf\x82 ?");
    EXPECT_EQ(platform::utf8ToCp437("\xFF\xC3", '_'), "__");         // bad lead, cut sequence
    EXPECT_EQ(platform::utf8ToCp437("\xE2\x94"), "??");              // truncated at the end
    EXPECT_EQ(platform::utf8ToCp437("\xC0\xAF"), "?");               // overlong "/"
    EXPECT_EQ(platform::utf8ToCp437("\xF0\x9F\x98\x80!"), "?!");     // outside the code page
    EXPECT_EQ(platform::utf8ToCp437("\u03B2\u2126"), "\xE1\xEA");    // look-alikes
}

} // namespace
