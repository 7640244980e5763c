#include "tests/browse/conference_window_fixture.h"

#include "falvor/browse/conference_combo_box.h"
#include "falvor/browse/conference_item_delegate.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace {

using falvor::ConferenceItemState;

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor{0, 0, 128});
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

bool rowHasColour(const QImage& image, const QRect& row, QColor colour)
{
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Saves what a test drew when FALVOR_SNAPSHOT_DIR names a folder, to look at.
void snapshot(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("FALVOR_SNAPSHOT_DIR"))
        image.save(QString::fromLocal8Bit(dir) + '/' + name);
}

class ConferenceDrawingTest : public ::testing::Test, public WithQtApp {
protected:
    QImage drawRow(ConferenceItemState state)
    {
        QImage image{200, 14, QImage::Format_RGB32};
        image.fill(Qt::green);
        QPainter painter{&image};
        falvor::drawConferenceItem(painter, image.rect(), "    7 GENERAL", platform::oemFixedFont(), state,
                                   palette);
        return image;
    }

    QPalette palette = testPalette();
};

TEST_F(ConferenceDrawingTest, SelectionColoursAndTheDottedFocusOutline)
{
    struct Case {
        ConferenceItemState state;
        QColor background, text, dots; // dots invalid: no outline
    };
    const QColor highlight = palette.color(QPalette::Highlight);
    const Case cases[] = {
        {{false, false}, Qt::white, Qt::black, {}},
        {{true, false}, highlight, Qt::white, {}},
        {{true, true}, highlight, Qt::white, highlight},
        {{false, true}, Qt::white, Qt::black, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.state.selected << ", focused " << c.state.focused);
        const QImage image = drawRow(c.state);
        EXPECT_EQ(image.pixelColor(150, 7), c.background) << "the row is painted whole";
        EXPECT_TRUE(rowHasColour(image, {0, 1, 110, 12}, c.text));
        // The top edge past the text, and the left edge: dots and window-coloured gaps in turn.
        const QColor first = c.dots.isValid() ? c.dots : c.background;
        const QColor second = c.dots.isValid() ? QColor{Qt::white} : c.background;
        for (int i = 0; i < 8; ++i) {
            const QColor top = image.pixelColor(121 + i, 0);
            const QColor left = image.pixelColor(0, 1 + i);
            EXPECT_EQ(top, i % 2 == 0 ? first : second) << "top " << i;
            EXPECT_EQ(left, i % 2 == 0 ? first : second) << "left " << i;
        }
    }
}

class ConferenceListPictureTest : public ::testing::Test, public browse_testing::ConferenceWindowFixture {};

TEST_F(ConferenceListPictureTest, TheSelectedLineOnTheSamplePacket)
{
    falvor::ConferenceWindow* window = open();
    falvor::ConferenceListBox& list = window->list();
    list.setPalette(testPalette());
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    ASSERT_TRUE(list.hasFocus());
    snapshot(subWindowOf(window)->grab().toImage(), "conference_window.png");

    const QImage image = list.viewport()->grab().toImage();
    const QRect first = list.visualRect(list.model()->index(0, 0));
    const QRect second = list.visualRect(list.model()->index(1, 0));
    ASSERT_EQ(list.selectedLine(), 0);
    EXPECT_EQ(image.pixelColor(first.left() + 2, first.center().y()), QColor(0, 0, 128));
    EXPECT_TRUE(rowHasColour(image, first, Qt::white)) << "the text in the selection's text colour";
    const int y = first.top();
    const int x = first.right() - 10;
    EXPECT_NE(image.pixelColor(x, y), image.pixelColor(x + 1, y)) << "the dotted focus outline";
    EXPECT_EQ(image.pixelColor(second.left() + 2, second.center().y()), QColor(Qt::white));
    EXPECT_TRUE(rowHasColour(image, second, Qt::black));
}

TEST_F(ConferenceDrawingTest, TheComboBoxKeepsLinesAndShowsTheChosenOne)
{
    falvor::ConferenceComboBox combo;
    combo.setPalette(palette);
    combo.resize(260, 24);
    combo.setFont(platform::oemFixedFont());
    combo.setLineData(combo.addLine("    1 Keeper's Log"), 1);
    combo.setLineData(combo.addLine("    2 Tech Talk"), 2);
    EXPECT_EQ(combo.lineCount(), 2);
    EXPECT_EQ(combo.findLineData(2), 1);
    EXPECT_EQ(combo.lineData(5), 0u);

    combo.setCurrentIndex(*combo.findLineData(2));
    EXPECT_EQ(combo.currentText(), "    2 Tech Talk");
    const QImage image = combo.grab().toImage();
    snapshot(image, "conference_combo.png");
    EXPECT_TRUE(rowHasColour(image, image.rect(), Qt::black));

    combo.clearLines();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

} // namespace
