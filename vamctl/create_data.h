#pragma once

// The creation data records of the controls, as bytes (what a dialog
// template carries) and as fields. All numbers little-endian.
//
// MeterCreateData (2 bytes):
//   0  filled colour number      1  empty colour number
//
// ToolboxCreateData (245 bytes):
//   0  Count (0-120)   1  CellWidth   2  CellHeight   3  MarginX   4  MarginY
//   5  120 x 16-bit bitmap ids, in button order
//
// ToolbarCreateData (249 bytes):
//   0-4  as the toolbox     5  Borders, 32 bits (bit 0 left, 1 right, 2 top, 3 bottom)
//   9    40 x (16-bit id, 16-bit signed x, 16-bit signed y)

#include <cstdint>
#include <optional>
#include <vector>

namespace vamctl {

struct MeterCreateData {
    std::uint8_t filledColor = 5;
    std::uint8_t emptyColor = 0;

    std::vector<std::uint8_t> toBytes() const { return {filledColor, emptyColor}; }
    // Null when there are no bytes or they count as none: two bytes that,
    // taken as signed numbers, add up to 0.
    static std::optional<MeterCreateData> fromBytes(const std::optional<std::vector<std::uint8_t>>& bytes);
};

struct GridButton {
    std::uint16_t id = 0;
    std::int16_t x = 0; // fixed position (toolbar only)
    std::int16_t y = 0;
};

// The toolbox's and the toolbar's common record: the grid and the buttons.
struct ButtonsCreateData {
    std::uint8_t cellWidth = 24;
    std::uint8_t cellHeight = 24;
    std::uint8_t marginX = 0;
    std::uint8_t marginY = 0;
    std::uint32_t borders = 0; // toolbar only
    std::vector<GridButton> buttons;
};

std::vector<std::uint8_t> toolboxBytes(const ButtonsCreateData& data);
std::vector<std::uint8_t> toolbarBytes(const ButtonsCreateData& data);

// The record read back; the default record (no buttons, 24 x 24 cells, no
// margins) when the bytes are missing, too short or their CellWidth is 0.
// Count is limited to the record's room (120 or 40 buttons).
ButtonsCreateData toolboxFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes);
ButtonsCreateData toolbarFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes);

} // namespace vamctl
