#pragma once

// How the read window's text control breaks a message into rows: each
// line (ended by a line feed) becomes as many rows as it needs to fit the
// view's width in character cells, broken after the last blank that fits
// or, for a word wider than the view, at the edge. Blanks at a break hang
// past the edge instead of starting the next row. Tabs stop every eight
// columns. Offsets are positions in the text, so a selection made on rows
// copies the text as it is, without the breaks.

#include <cstddef>
#include <string_view>
#include <vector>

namespace falvor {

inline constexpr int tabColumns = 8;

struct TextRow {
    std::size_t start = 0;
    std::size_t length = 0; // without the line feed
};

// The rows of a text at a width of `columns` cells (at least one). An
// empty text, an empty line and the end after a last line feed each give
// an empty row.
std::vector<TextRow> wrapRows(std::u16string_view text, int columns);

// The cell where the character at `offset` of a row begins; `offset` may
// be the row's length (the cell after its last character).
int columnOf(std::u16string_view row, std::size_t offset);

// The offset in a row nearest to a point `cells` from its left edge
// (fractions allowed): a point in the left half of a character comes
// before it, one in the right half after it.
std::size_t offsetNear(std::u16string_view row, double cells);

} // namespace falvor
