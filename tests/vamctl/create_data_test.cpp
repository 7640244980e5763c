/*
 * Round-trips toolbar and toolbox creation records through their byte forms and checks which
 * inputs fall back to defaults. A toolbar record comes out at 249 bytes and a toolbox record at
 * 245. A meter record is a pair of colour bytes that counts as absent when the two sum to zero.
 */
#include "vamctl/create_data.h"

#include <gtest/gtest.h>

using namespace vamctl;

namespace {

TEST(CreateData, ToolbarRecordKeepsItsFieldsAtTheirOffsets)
{
    ButtonsCreateData data;
    data.cellWidth = 20;
    data.cellHeight = 22;
    data.marginX = 3;
    data.marginY = 4;
    data.borders = 0x0000000F;
    data.buttons = {{401, 0, 0}, {402, -5, 300}};
    const std::vector<std::uint8_t> bytes = toolbarBytes(data);
    ASSERT_EQ(bytes.size(), 249u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[5], 0x0F);
    EXPECT_EQ(bytes[15], 402 & 0xFF);
    // Positions are signed: -5 is stored in two's complement, so its low byte reads 0xFB, and
    // reading the record back restores -5.
    EXPECT_EQ(bytes[17], 0xFB); // -5
    const ButtonsCreateData back = toolbarFromBytes(bytes);
    EXPECT_EQ(back.cellHeight, 22);
    EXPECT_EQ(back.borders, 15u);
    ASSERT_EQ(back.buttons.size(), 2u);
    EXPECT_EQ(back.buttons[1].x, -5);
    EXPECT_EQ(back.buttons[1].y, 300);
}

TEST(CreateData, ToolboxFallsBackToTheDefaultRecord)
{
    ButtonsCreateData data;
    data.cellWidth = 30;
    data.buttons = {{7, 0, 0}};
    std::vector<std::uint8_t> bytes = toolboxBytes(data);
    ASSERT_EQ(bytes.size(), 245u);
    EXPECT_EQ(toolboxFromBytes(bytes).cellWidth, 30);
    EXPECT_EQ(toolboxFromBytes(bytes).buttons[0].id, 7);

    // A zero cell width, a missing record and a 10-byte record each give the 24 x 24 default with
    // no buttons.
    bytes[1] = 0; // CellWidth 0
    for (const auto& none : {std::optional<std::vector<std::uint8_t>>{}, std::optional{bytes},
                             std::optional{std::vector<std::uint8_t>(10, 1)}}) {
        const ButtonsCreateData fallback = toolboxFromBytes(none);
        EXPECT_EQ(fallback.cellWidth, 24);
        EXPECT_EQ(fallback.cellHeight, 24);
        EXPECT_TRUE(fallback.buttons.empty());
    }

    bytes[1] = 24;
    // A count above capacity is capped at the 120 buttons the record holds, not rejected.
    bytes[0] = 200; // more than the record holds
    EXPECT_EQ(toolboxFromBytes(bytes).buttons.size(), 120u);
}

TEST(CreateData, MeterRecordAddingUpToZeroCountsAsNone)
{
    using Bytes = std::optional<std::vector<std::uint8_t>>;
    EXPECT_FALSE(MeterCreateData::fromBytes(Bytes{}));
    EXPECT_FALSE(MeterCreateData::fromBytes(Bytes{{0, 0}}));
    // 2 + 0xFE wraps to zero in a byte sum, so this pair counts as no record.
    EXPECT_FALSE(MeterCreateData::fromBytes(Bytes{{2, 0xFE}}));
    EXPECT_EQ(MeterCreateData::fromBytes(Bytes{{5, 0}})->filledColor, 5);
}

} // namespace
