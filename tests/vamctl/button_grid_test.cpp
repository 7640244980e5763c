#include "vamctl/button_grid.h"

#include <gtest/gtest.h>

using namespace vamctl;

namespace {

std::vector<PlacedButton> faces(std::initializer_list<FaceSize> sizes)
{
    std::vector<PlacedButton> buttons;
    for (FaceSize size : sizes)
        buttons.push_back({size.width == 0 ? std::nullopt : std::optional<FaceSize>{size}, std::nullopt});
    return buttons;
}

TEST(ButtonGrid, ColumnFirstWalksDownThenRightAndSkipsCoveredCells)
{
    // 2 rows x 3 columns, margins 3: a wide face covers the cell to its right.
    const Grid grid{24, 24, 3, 3, 3, 2, false};
    std::vector<Rect> rects;
    EXPECT_EQ(placeButtons(grid, faces({{48, 24}, {24, 24}, {0, 0}, {24, 24}, {24, 24}}), rects), 5);
    EXPECT_EQ(rects[0], (Rect{3, 3, 51, 27}));
    EXPECT_EQ(rects[1], (Rect{3, 27, 27, 51}));
    EXPECT_EQ(rects[2], Rect{}); // no face: cleared, takes no cell
    EXPECT_EQ(rects[3], (Rect{27, 27, 51, 51})); // (27, 3) lies in the wide face
    EXPECT_EQ(rects[4], (Rect{51, 3, 75, 27}));
}

TEST(ButtonGrid, StopsWhenTheCellsRunOutAndLaterButtonsKeepTheirRectangles)
{
    const Grid grid{24, 24, 0, 0, 2, 1, true};
    std::vector<Rect> rects{{}, {}, {1, 2, 3, 4}};
    EXPECT_EQ(placeButtons(grid, faces({{24, 24}, {24, 24}, {24, 24}}), rects), 2);
    EXPECT_EQ(rects[1], (Rect{24, 0, 48, 24}));
    EXPECT_EQ(rects[2], (Rect{1, 2, 3, 4}));
}

TEST(ButtonGrid, FixedPositionsUseNoCells)
{
    const Grid grid{24, 24, 0, 0, 0, 0, true};
    std::vector<PlacedButton> buttons{{FaceSize{24, 24}, std::pair{5, 6}}};
    std::vector<Rect> rects;
    EXPECT_EQ(placeButtons(grid, buttons, rects), 1);
    EXPECT_EQ(rects[0], (Rect{5, 6, 29, 30}));
}

TEST(ButtonGrid, CellsCountTheExtraPixel)
{
    EXPECT_EQ(cellsAcross(71 + 1, 24), 3);
    EXPECT_EQ(cellsAcross(70 + 1, 24), 2);
    EXPECT_EQ(cellsAcross(72, 0), 0);
}

TEST(ButtonGrid, AutoSizeGrowsAndShrinksAlongOneDirection)
{
    struct Case {
        int width, height, visible;
        bool rowFirst;
        GridSize expected;
    };
    const Case cases[] = {
        {73, 25, 7, true, {3, 3}},   // row first keeps 3 columns, adds rows
        {73, 73, 6, true, {2, 3}},   // and removes a row that is not needed
        {73, 73, 5, true, {2, 3}},   // but keeps the row holding the fifth
        {25, 49, 5, false, {2, 3}},  // column first keeps 2 rows
        {97, 49, 3, false, {2, 2}},
        {0, 0, 1, true, {1, 1}},     // at least one cell each way
        {73, 73, 0, true, {0, 3}},
        {73, 73, 3, true, {1, 3}},
    };
    for (const Case& c : cases) {
        const GridSize got = autoSizeGrid(c.width, c.height, 24, 24, c.visible, c.rowFirst);
        EXPECT_EQ(got.rows, c.expected.rows) << c.width << "x" << c.height << " " << c.visible;
        EXPECT_EQ(got.columns, c.expected.columns) << c.width << "x" << c.height << " " << c.visible;
    }
    EXPECT_EQ(autoSizeGrid(73, 73, 24, 0, 3, true).rows, 0); // a zero cell height: no grid
}

} // namespace
