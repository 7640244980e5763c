#pragma once

// The picture an ANSI screen draws: a grid of 80 character cells a row,
// each a CP437 character and its PC text-mode attribute (foreground colour
// in the low four bits, background in the high four). Rows exist only once
// something is drawn on them, so a cursor sent far down costs a pointer
// per row it skips, never a row of cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace falvor {

// The sixteen colours of PC text mode, by their palette index.
enum class TextColour : std::uint8_t {
    Black = 0,
    DarkBlue = 1,
    DarkGreen = 2,
    DarkCyan = 3,
    DarkRed = 4,
    DarkMagenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};
inline constexpr int textColourCount = 16;

struct AnsiCell {
    unsigned char character = ' ';
    std::uint8_t attribute = static_cast<std::uint8_t>(TextColour::LightGrey);

    TextColour foreground() const { return static_cast<TextColour>(attribute & 0x0F); }
    TextColour background() const { return static_cast<TextColour>(attribute >> 4); }
    bool operator==(const AnsiCell&) const = default;
};

std::uint8_t textAttribute(TextColour foreground, TextColour background);

class AnsiGrid {
public:
    static constexpr int columns = 80;
    // Cursor rows are 16-bit: a row past this stays on the last one.
    static constexpr int maxRows = 65535;
    using Row = std::array<AnsiCell, columns>;

    // Cells are 1-based; a cell outside the grid is not kept.
    void put(int row, int column, AnsiCell cell);
    // A cell never drawn on is a blank on black.
    AnsiCell cell(int row, int column) const;
    // Nothing for a row nothing was drawn on.
    const Row* row(int row) const;

    // The rows a viewer scrolls through: as far as the cursor ended or the
    // last row drawn on, whichever lies further down.
    int height() const;
    void setCursorRow(int row) { cursorRow_ = row; }

    // Rows that hold cells, for keeping memory in view.
    std::size_t rowsHeld() const { return rowsHeld_; }

private:
    std::vector<std::unique_ptr<Row>> rows_;
    std::size_t rowsHeld_ = 0;
    int cursorRow_ = 1;
};

} // namespace falvor
