#include "falvor/reader/color_pane.h"

#include "falvor/reader/text_buffer.h"
#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using falvor::ColorPane;
using falvor::PaneColours;

const QColor kText{Qt::black};
const QColor kQuote{200, 0, 0};
const QColor kBackground{Qt::white};

bool grey(const QColor& c)
{
    return c.red() < 160 && std::abs(c.red() - c.green()) < 20 && std::abs(c.green() - c.blue()) < 20;
}
bool red(const QColor& c)
{
    return c.red() - c.green() > 60;
}
bool blue(const QColor& c)
{
    return c.blue() - c.red() > 60;
}

struct Pane : WithQtApp, testing::Test {
    PaneColours colours{kText, kQuote, kBackground};
    ColorPane pane{nullptr, [this] { return colours; }};
    falvor::TextBuffer buffer;
    int lineHeight = 0;
    int charWidth = 0;

    Pane()
    {
        pane.setFont(platform::oemFixedFont());
        pane.resize(1000, 300);
        pane.show();
        auto cell = platform::characterCell(pane.font());
        lineHeight = cell.height();
        charWidth = cell.width();
    }

    void load(const std::string& text)
    {
        buffer.assign(text);
        pane.loadText(buffer);
    }

    QImage render()
    {
        return pane.viewport()->grab().toImage();
    }

    // How many pixels of a text line's band, from x on, are inked in a
    // colour (the glyphs' smoothed edges blend it with the background).
    using Ink = bool (*)(const QColor&);
    int count(const QImage& image, int line, Ink ink, int fromX = 0)
    {
        int found = 0;
        for (int y = line * lineHeight; y < (line + 1) * lineHeight && y < image.height(); ++y)
            for (int x = fromX; x < image.width(); ++x)
                found += ink(image.pixelColor(x, y));
        return found;
    }
};

TEST_F(Pane, QuoteLinesTakeTheQuoteColourUntilThreeDashes)
{
    load("Plain words\r\nJS> quoted\r\n--- tear line\r\n> quoted again\r\n---\r\n> no longer\r\n");
    auto image = render();
    EXPECT_EQ(count(image, 0, red), 0);
    EXPECT_GT(count(image, 0, grey), 0);
    EXPECT_GT(count(image, 1, red), 0);
    EXPECT_EQ(count(image, 1, grey), 0);
    EXPECT_EQ(count(image, 2, red), 0);
    EXPECT_GT(count(image, 3, red), 0);
    EXPECT_EQ(count(image, 5, red), 0);
    EXPECT_GT(count(image, 5, grey), 0);
    // The text starts one character in.
    EXPECT_EQ(count(image, 0, grey) - count(image, 0, grey, charWidth), 0);
}

TEST_F(Pane, LinesAreCutAtNinetyCharactersAndColoursFollowTheConfiguration)
{
    load(std::string(100, 'W') + "\r\nnext\r\n");
    auto image = render();
    const int textEnd = charWidth * 91;
    EXPECT_GT(count(image, 0, grey, textEnd - charWidth), 0);
    EXPECT_EQ(count(image, 0, grey, textEnd + 1), 0);
    EXPECT_GT(count(image, 1, grey), 0);

    colours = {QColor{0, 0, 200}, kQuote, QColor{255, 255, 200}};
    image = render();
    EXPECT_GT(count(image, 1, blue), 0);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(255, 255, 200));
}

TEST_F(Pane, ScrollsByLinesAndPagesOverItsLines)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    load(text);
    EXPECT_EQ(pane.lineCount(), 50);
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), 51);
    pane.scrollLines(3);
    EXPECT_EQ(pane.topLine(), 3);
    pane.scrollPages(1);
    EXPECT_EQ(pane.topLine(), 3 + pane.viewport()->height() / lineHeight);
    pane.scrollToTop();
    EXPECT_EQ(pane.topLine(), 0);

    falvor::TextBuffer copy;
    pane.storeText(copy);
    EXPECT_EQ(copy.text(), text);
}

} // namespace
