/*
 * Drives a MessageTextView on screen with Qt test input, covering wrapping, scrolling, mouse and
 * keyboard selection, clipboard copy and painting in palette colours. The View fixture sizes the
 * widget so 20 cells of the fixed OEM font fit beside the vertical scroll bar, and 10 rows fit in
 * its height. `at` turns a row and column into a viewport point, so each test can aim at single
 * characters.
 */
#include "falvor/reader/message_text_view.h"

#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using falvor::MessageTextView;

// Pixels between the frame and the first cell.
constexpr int margin = 4;
// The text width the fixture makes room for. For example, "one two three four " is 19 characters,
// and adding "five" would need 23, so the wrap test's first row breaks there.
constexpr int columns = 20;

struct View : WithQtApp, testing::Test {
    MessageTextView view;
    QSize cell;

    View()
    {
        view.setFont(platform::oemFixedFont());
        cell = platform::characterCell(view.font());
        const int scroller = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
        // Width is the frame on both sides, the margin on both sides, the scroll bar, 20 cells and
        // two more pixels. The height of ten rows holds two wrapped rows but not 41.
        view.resize(2 * view.frameWidth() + 2 * margin + scroller + columns * cell.width() + 2, 10 * cell.height());
        view.show();
    }

    // The middle of a character cell of the viewport.
    QPoint at(int row, int column) const
    {
        // A quarter of a cell in, the point lies nearer the character's left edge than its right.
        // A hit test that rounds to the nearest boundary therefore lands just before that
        // character.
        return {margin + column * cell.width() + cell.width() / 4, margin + row * cell.height() + cell.height() / 2};
    }

    // Press, move and release in one go, so the selection runs from the press point to the release
    // point.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    }
};

TEST_F(View, WrapsAtItsWidthAndScrollsOnlyWhatDoesNotFit)
{
    view.setText(QStringLiteral("one two three four five six seven eight"));
    EXPECT_EQ(view.rowCount(), 2) << "\"one two three four \" and the rest";
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);

    QString lines;
    for (int line = 0; line < 40; ++line)
        lines += QStringLiteral("line %1\n").arg(line);
    view.setText(lines);
    // Forty lines that each end in "\n" give 41 rows: the text after the last line end is an empty
    // row.
    EXPECT_EQ(view.rowCount(), 41);
    // The scroll range counts rows, so the maximum is the row count less the rows a page shows.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 41 - view.verticalScrollBar()->pageStep());
    view.verticalScrollBar()->setValue(5);
    EXPECT_EQ(view.topRow(), 5);
    view.setText(QStringLiteral("short"));
    EXPECT_EQ(view.topRow(), 0) << "a new text shows from the top";
}

TEST_F(View, TheMouseSelectsAndTheSelectionIsCopied)
{
    view.setText(QStringLiteral("first line\nsecond line\n"));
    // In "first line", column 6 is the 'l' of "line". In "second line", column 6 is the blank, and
    // the selection ends before it, giving "line\nsecond".
    drag(at(0, 6), at(1, 6));
    EXPECT_EQ(view.selectedText(), QStringLiteral("line\nsecond"));
    view.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line\nsecond"));

    // A shift-click at column 11, the end of "second line", moves the selection's end and keeps
    // its start at "line".
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1, 11));
    EXPECT_EQ(view.selectedText(), QStringLiteral("line\nsecond line"));
    // A double-click inside "first" selects that whole word in place of the previous selection.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at(0, 2));
    EXPECT_EQ(view.selectedText(), QStringLiteral("first"));

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+A selects the whole text and Ctrl+C copies it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), view.text());

    view.setText(QStringLiteral("new"));
    // A new text drops the old selection. The copy that follows must leave the clipboard as it
    // was.
    EXPECT_FALSE(view.hasSelection());
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    view.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept")) << "nothing selected, nothing copied";
}

TEST_F(View, TextAndSelectionTakeThePaletteColours)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, QColor{255, 255, 200});
    palette.setColor(QPalette::Text, QColor{0, 0, 200});
    palette.setColor(QPalette::Highlight, QColor{0, 160, 0});
    palette.setColor(QPalette::HighlightedText, Qt::white);
    view.setPalette(palette);
    view.setText(QStringLiteral("WWWW WWWW"));
    // The drag covers columns 5 to 9, the second "WWWW", leaving the first word unselected.
    drag(at(0, 5), at(0, 9));

    const QImage image = view.viewport()->grab().toImage();
    // Counts the pixels in the first row's band between two column edges that pass the given
    // colour test.
    auto inked = [&](int fromColumn, int toColumn, auto test) {
        int found = 0;
        for (int y = margin; y < margin + cell.height(); ++y)
            for (int x = margin + fromColumn * cell.width(); x < margin + toColumn * cell.width(); ++x)
                found += test(image.pixelColor(x, y));
        return found;
    };
    // The text test is loose because glyph edges blend the text colour with the background. The
    // highlight test is exact because the selection fills whole cells with that colour.
    auto blue = [](const QColor& c) { return c.blue() - c.red() > 60 && c.green() < 120; };
    auto green = [](const QColor& c) { return c == QColor{0, 160, 0}; };
    EXPECT_GT(inked(0, 4, blue), 0) << "unselected text in the text colour";
    EXPECT_EQ(inked(0, 4, green), 0);
    EXPECT_GT(inked(5, 9, green), 0) << "the selection on the highlight";
    EXPECT_EQ(inked(5, 9, blue), 0);
    // The far corner lies past any text, so it must show the Base colour.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(255, 255, 200));
}

} // namespace
