#pragma once

// Where the buttons of a toolbox or toolbar go: cells of a grid walked
// row by row or column by column, faces larger than a cell covering the
// cells under them, and the grid size that just holds the visible buttons.
// Plain arithmetic, no drawing.

#include <optional>
#include <vector>

namespace vamctl {

// left/top inclusive, right/bottom exclusive; all zero = not placed.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

struct FaceSize {
    int width = 0;
    int height = 0;
};

struct Grid {
    int cellWidth = 24;
    int cellHeight = 24;
    int originX = 0; // where cell 0 starts: the margins, or the insets
    int originY = 0;
    int columns = 0;
    int rows = 0;
    bool rowFirst = false;
};

// Columns or rows that fit `length` pixels of client (the extra pixel
// counts, as it always has); 0 for a cell size of 0.
int cellsAcross(int length, int cell);

// Top-left point of cell k.
void cellOrigin(const Grid& grid, int k, int& x, int& y);

// One button for placement: its face size, or none when it is hidden or
// has no face (its rectangle is then cleared); a fixed position when the
// control places buttons itself.
struct PlacedButton {
    std::optional<FaceSize> face;
    std::optional<std::pair<int, int>> fixedAt;
};

// Places the buttons in index order and records each rectangle in
// `rects` (one per button). Grid placement takes cells from one running
// counter, skips a cell whose top-left point lies in a lower button, and
// stops when the cells run out: the remaining buttons keep the
// rectangles they had. Answers how many buttons were placed or cleared.
int placeButtons(const Grid& grid, const std::vector<PlacedButton>& buttons, std::vector<Rect>& rects);

struct GridSize {
    int rows = 0;
    int columns = 0;
};

// The smallest grid that holds `visible` buttons, starting from the cells
// the usable client size holds (at least one cell each way) and growing or
// shrinking by rows (row-first) or by columns.
GridSize autoSizeGrid(int usableWidth, int usableHeight, int cellWidth, int cellHeight, int visible, bool rowFirst);

} // namespace vamctl
