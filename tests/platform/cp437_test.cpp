#include "platform/base/cp437.h"

#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(Cp437, EveryByteButTheLineBreaksSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // Shown glyphs go back to their bytes, except the glyphs of the bytes
    // that break a line (0xE3 pi, LF, CR) and the no-break space of 0xFF,
    // which typed text means as a plain space.
    std::string expected = all;
    expected[0x0A - 1] = '?';
    expected[0x0D - 1] = '?';
    expected[0xE3 - 1] = '?';
    expected[0xFF - 1] = ' ';
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(all, "")), expected);
    // Kept controls pass as themselves, so LF and CR survive.
    expected[0x0A - 1] = '\x0A';
    expected[0x0D - 1] = '\x0D';
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(all)), expected);
}

TEST(Cp437, NoTypedCharacterBecomesALineBreakByte)
{
    EXPECT_EQ(platform::utf8ToCp437("Pi \u03C0 and don\u2019t"), "Pi ? and don't");
    std::string utf8;
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        utf8.clear();
        platform::appendUtf8(utf8, code);
        const std::string bytes = platform::utf8ToCp437(utf8);
        ASSERT_EQ(bytes.find_first_of("\xE3\r\n"), std::string::npos) << std::hex << std::uint32_t{code};
    }
}

TEST(Cp437, TypographicCharactersBecomeTheirPlainForms)
{
    struct Case {
        const char* typed;
        std::string stored;
    };
    const Case cases[] = {
        {"\u2018single\u2019 \u201Cdouble\u201D \u201Elow\u201C \u201Aone\u2019", "'single' \"double\" \"low\" 'one'"},
        {"\u2032 \u2033 \u2039a\u203A", "' \" <a>"},
        {"a\u2010b\u2011c\u2012d\u2013e\u2212f", "a-b-c-d-e-f"},
        {"a\u2014b\u2015c", "a--b--c"},
        {"wait\u2026", "wait..."},
        {"no\u00A0break\u202Fnarrow\u2009thin\u2003em", "no break narrow thin em"},
        {"soft\u00ADhy\u200Bphen\uFEFF", "softhyphen"},
        {"\u00A9 \u00AE \u2122", "(C) (R) (TM)"},
        {"\u00AB\u00BB \u00E9 \u00DF", "\xAE\xAF \x82 \xE1"}, // in the code page: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::utf8ToCp437(c.typed), c.stored) << c.typed;
}

TEST(Cp437, DecomposedLettersAreComposed)
{
    struct Case {
        const char* typed;
        std::string stored;
    };
    const Case cases[] = {
        {"caf"
         "e\u0301",
         "caf\x82"},
        {"E\u0301 C\u0327 c\u0327 a\u030A A\u030A \u212B", "\x90 \x80 \x87 \x86 \x8F \x8F"},
        {"n\u0303 N\u0303 y\u0308 U\u0308 o\u0302 i\u0300", "\xA4 \xA5 \x98 \x9A \x93 \x8D"},
        {"q\u0301", "q?"},          // no such letter in the code page
        {"\u0301e", "?e"},          // a mark with nothing before it
        {"e\u0301\u0301", "\x82?"}, // one mark composes, the second is left
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::utf8ToCp437(c.typed), c.stored) << c.typed;
}

TEST(Cp437, CharactersWithoutCp437AreListedOnceInOrder)
{
    EXPECT_EQ(platform::charactersWithoutCp437("\u20AC5, \u03C0 r\u00B2, \u20AC6 e\u0301 q\u0301 \u2019"),
              U"\u20AC\u03C0\u0301");
    EXPECT_EQ(platform::charactersWithoutCp437("plain \u00E9 \u2026"), U"");
    EXPECT_EQ(platform::charactersWithoutCp437("bad \xFF"), U"\uFFFD");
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
