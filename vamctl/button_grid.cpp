#include "vamctl/button_grid.h"

#include <algorithm>

namespace vamctl {

int cellsAcross(int length, int cell)
{
    return cell <= 0 || length <= 0 ? 0 : length / cell;
}

void cellOrigin(const Grid& grid, int k, int& x, int& y)
{
    if (grid.rowFirst) {
        x = (grid.cellWidth * k) % (grid.cellWidth * grid.columns) + grid.originX;
        y = (k / grid.columns) * grid.cellHeight + grid.originY;
    } else {
        x = (k / grid.rows) * grid.cellWidth + grid.originX;
        y = (grid.cellHeight * k) % (grid.cellHeight * grid.rows) + grid.originY;
    }
}

int placeButtons(const Grid& grid, const std::vector<PlacedButton>& buttons, std::vector<Rect>& rects)
{
    rects.resize(buttons.size());
    const int cells = grid.columns * grid.rows;
    int k = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const PlacedButton& button = buttons[i];
        if (!button.face) {
            rects[i] = {};
            continue;
        }
        int x = 0;
        int y = 0;
        if (button.fixedAt) {
            x = button.fixedAt->first;
            y = button.fixedAt->second;
        } else {
            bool covered = true;
            while (covered) {
                if (k >= cells)
                    return static_cast<int>(i);
                cellOrigin(grid, k, x, y);
                ++k;
                covered = std::any_of(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const Rect& r) { return r.contains(x, y); });
            }
        }
        rects[i] = {x, y, x + button.face->width, y + button.face->height};
    }
    return static_cast<int>(buttons.size());
}

GridSize autoSizeGrid(int usableWidth, int usableHeight, int cellWidth, int cellHeight, int visible, bool rowFirst)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return {};
    int width = std::max(usableWidth, cellWidth);
    int height = std::max(usableHeight, cellHeight);
    for (;;) {
        const int columns = width / cellWidth;
        const int rows = height / cellHeight;
        if (columns * rows < visible) {
            if (rowFirst)
                height += cellHeight;
            else
                width += cellWidth;
        } else if (columns * rows > visible) {
            if (rowFirst && (rows - 1) * columns >= visible)
                height -= cellHeight;
            else if (!rowFirst && (columns - 1) * rows >= visible)
                width -= cellWidth;
            else
                return {rows, columns};
        } else {
            return {rows, columns};
        }
    }
}

} // namespace vamctl
