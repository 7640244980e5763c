#include "falvor/reader/ansi_viewer.h"

#include "falvor/reader/ansi_interpreter.h"
#include "falvor/reader/ansi_palette.h"
#include "falvor/resources/command_ids.h"
#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

namespace command = falvor::command;
using falvor::AnsiViewer;
using falvor::TextColour;

const std::string esc = "\x1B[";
const std::string block = "\xDB"; // a full cell in the foreground colour

class StubHost : public falvor::AnsiViewerHost {
public:
    void enterAnsiState() override { ++ansiStates; }
    bool ansiMaximized() const override { return false; }
    int ansiStates = 0;
};

struct Viewer : WithQtApp, testing::Test {
    testing_support::TempDir dir;
    StubHost host;
    QSize cell = platform::characterCell(platform::oemFixedFont());

    std::unique_ptr<AnsiViewer> show(const std::string& text, QSize size = {700, 420})
    {
        const std::string path = dir.file("SCREEN.ANS");
        testing_support::writeFile(path, text);
        auto viewer = std::make_unique<AnsiViewer>(host, path, *falvor::readAnsiFile(path));
        viewer->resize(size);
        viewer->show();
        return viewer;
    }
    // The middle of a cell (1-based) of the viewer as drawn.
    QColor cellColour(AnsiViewer& viewer, int row, int column) const
    {
        const QImage image = viewer.viewport()->grab().toImage();
        return image.pixelColor((column - 1) * cell.width() + cell.width() / 2,
                                (row - 1) * cell.height() + cell.height() / 2);
    }
};

struct DrawCase {
    const char* what;
    std::string input;
    int row;
    int column;
    TextColour colour;
};

TEST_F(Viewer, SequencesPaintTheirCellsInTextModeColours)
{
    const DrawCase cases[] = {
        {"1;33m is yellow", esc + "1;33m" + block, 1, 1, TextColour::Yellow},
        {"0;33m is brown", esc + "0;33m" + block, 1, 1, TextColour::Brown},
        {"bare m keeps the colour", esc + "1;32m" + esc + "m" + block, 1, 1, TextColour::LightGreen},
        {"row 5, column 10", esc + "5;10H" + block, 5, 10, TextColour::LightGrey},
        {"back-quote as ESC", "`[1;31m" + block, 1, 1, TextColour::LightRed},
        {"back-quote as ESC, cell after", "`[1;31m" + block, 1, 2, TextColour::Black},
        {"tab at column 71 does nothing", std::string(70, ' ') + "\t" + block, 1, 71, TextColour::LightGrey},
        {"tab to column 9", "\t" + block, 1, 9, TextColour::LightGrey},
        {"backspace at column 1 blanks it", block + "\r\b", 1, 1, TextColour::Black},
        {"nothing after 0x1A", "\x1A" + block, 1, 1, TextColour::Black},
        {"background", esc + "44m ", 1, 1, TextColour::DarkBlue},
        {"erase to the edge", esc + "41m" + esc + "K", 1, 80, TextColour::DarkRed},
    };
    for (const DrawCase& test : cases) {
        auto viewer = show(test.input);
        EXPECT_EQ(cellColour(*viewer, test.row, test.column), falvor::ansiColour(test.colour)) << test.what;
    }
}

// Pictures of block characters show no seams between cells or rows; half
// blocks cover their half.
TEST_F(Viewer, BlocksFillTheirCells)
{
    auto viewer = show(block + block + "\r\n" + block + block + "\r\n\xDC\xDF\xDD\xDE");
    const QImage image = viewer->viewport()->grab().toImage();
    const QColor grey = falvor::ansiColour(TextColour::LightGrey);
    const int w = cell.width();
    const int h = cell.height();
    for (const QPoint corner : {QPoint{0, 0}, QPoint{w - 1, h - 1}, QPoint{w, h}, QPoint{2 * w - 1, 2 * h - 1}})
        EXPECT_EQ(image.pixelColor(corner), grey) << corner.x() << "," << corner.y();
    const int row3 = 2 * h;
    EXPECT_EQ(image.pixelColor(w / 2, row3 + 1), Qt::black); // lower half
    EXPECT_EQ(image.pixelColor(w / 2, row3 + h - 1), grey);
    EXPECT_EQ(image.pixelColor(w + w / 2, row3 + 1), grey); // upper half
    EXPECT_EQ(image.pixelColor(w + w / 2, row3 + h - 1), Qt::black);
    EXPECT_EQ(image.pixelColor(2 * w, row3 + h / 2), grey); // left half
    EXPECT_EQ(image.pixelColor(3 * w - 1, row3 + h / 2), Qt::black);
    EXPECT_EQ(image.pixelColor(3 * w, row3 + h / 2), Qt::black); // right half
    EXPECT_EQ(image.pixelColor(4 * w - 1, row3 + h / 2), grey);
}

TEST(AnsiPalette, IsThePcTextModePalette)
{
    EXPECT_EQ(falvor::ansiColour(TextColour::Brown), QColor(128, 64, 0));
    EXPECT_EQ(falvor::ansiColour(TextColour::LightGrey), QColor(192, 192, 192));
    EXPECT_EQ(falvor::ansiColour(TextColour::DarkGrey), QColor(128, 128, 128));
    EXPECT_EQ(falvor::ansiColour(TextColour::LightBlue), QColor(0, 0, 255));
}

TEST_F(Viewer, KeysScrollByLineAndPageAndRowsFarDownAreReached)
{
    auto viewer = show(esc + "300;1H" + block);
    ASSERT_GT(viewer->verticalScrollBar()->maximum(), 0);
    const int page = viewer->verticalScrollBar()->pageStep();
    EXPECT_TRUE(viewer->handleCommand(command::AnsiLineDown));
    EXPECT_EQ(viewer->topRow(), 2);
    EXPECT_TRUE(viewer->handleCommand(command::PageDown));
    EXPECT_EQ(viewer->topRow(), 2 + page);
    EXPECT_TRUE(viewer->handleCommand(command::AnsiLineUp));
    EXPECT_TRUE(viewer->handleCommand(command::PageUp));
    EXPECT_EQ(viewer->topRow(), 1);
    EXPECT_FALSE(viewer->handleCommand(command::NextMessage));

    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    const int shownRow = 300 - viewer->topRow() + 1;
    EXPECT_EQ(cellColour(*viewer, shownRow, 1), falvor::ansiColour(TextColour::LightGrey));
}

// A file written anew (the next View ANSI) shows at the next paint.
TEST_F(Viewer, ShowsTheFileAsItIsNow)
{
    auto viewer = show(esc + "1;33m" + block);
    testing_support::writeFile(viewer->path(), esc + "1;32m" + block + block + "\r\n");
    EXPECT_EQ(cellColour(*viewer, 1, 2), falvor::ansiColour(TextColour::LightGreen));
}

} // namespace
