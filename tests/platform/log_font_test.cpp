#include "platform/base/log_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using platform::LogFont;

TEST(LogFont, FiftyBytesInTheWindowsLayout)
{
    std::array<std::uint8_t, 50> bytes{};
    const std::uint8_t head[] = {0xF4, 0xFF, 0x08, 0x00, 0x84, 0x03, 0x00, 0x00, 0xBC, 0x02, // -12 8 900 0 700
                                 1, 0, 1, 0xFF, 3, 2, 1, 0x31};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    const std::string face = "Courier New";
    std::copy(face.begin(), face.end(), bytes.begin() + 18);
    bytes[49] = 0x5A; // a byte after the face name's NUL

    const auto font = LogFont::decode(bytes);
    EXPECT_EQ(font.height, -12);
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.orientation, 0);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(font.strikeOut, 1);
    EXPECT_EQ(font.charSet, 0xFF);
    EXPECT_EQ(font.outPrecision, 3);
    EXPECT_EQ(font.clipPrecision, 2);
    EXPECT_EQ(font.quality, 1);
    EXPECT_EQ(font.pitchAndFamily, 0x31);
    EXPECT_EQ(font.face(), "Courier New");
    EXPECT_EQ(font.encode(), bytes);
}

TEST(LogFont, CharacterCellAndFaceName)
{
    struct Case { std::int16_t height, width; int cellHeight, cellWidth; };
    const Case cases[] = {{-12, 8, 12, 8}, {12, 0, 12, 12}, {-16, -9, 16, 9}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        LogFont font;
        font.height = c.height;
        font.width = c.width;
        EXPECT_EQ(font.characterHeight(), c.cellHeight);
        EXPECT_EQ(font.characterWidth(), c.cellWidth);
    }
    LogFont font;
    font.setFace(std::string(40, 'F'));
    EXPECT_EQ(font.face(), std::string(31, 'F'));
    EXPECT_EQ(font.faceName[31], '\0');
}

} // namespace
