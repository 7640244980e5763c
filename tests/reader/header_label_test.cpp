#include "falvor/reader/header_label.h"

#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// The box around the inked pixels of a picture on a plain background.
QRect inked(const QImage& image)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect{x, y, 1, 1};
    return box;
}

struct Labels : WithQtApp, testing::Test {
    falvor::HeaderLabel header{QStringLiteral("Date:")};
    QLabel plain{QStringLiteral("Date:")};

    void both(const std::function<void(QLabel&)>& change)
    {
        change(header);
        change(plain);
    }
};

// In the reader font a header line is pixel for pixel a plain label of
// the same size and text, also after its text changes.
TEST_F(Labels, HeaderLinesLookLikePlainLabels)
{
    both([](QLabel& label) {
        label.setFont(platform::oemFixedFont());
        label.setFixedSize(320, 14);
    });
    EXPECT_EQ(header.grab().toImage(), plain.grab().toImage());
    both([](QLabel& label) { label.setText(QStringLiteral("From: NELL HAWTHORNE")); });
    EXPECT_EQ(header.grab().toImage(), plain.grab().toImage());
}

// Another fixed font may place its glyphs at fractions of a pixel, which
// the two round their own way: the text still covers the same place.
TEST_F(Labels, AnotherFontTakesItsOwnCells)
{
    QFont font{QStringLiteral("DejaVu Sans Mono")};
    font.setPixelSize(17);
    both([&](QLabel& label) {
        label.setText(QStringLiteral("Subj: Re: Why offline mail?"));
        label.setFont(font);
        label.setFixedSize(400, 22);
    });
    const QRect expected = inked(plain.grab().toImage());
    const QRect drawn = inked(header.grab().toImage());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
    EXPECT_LE(std::abs(drawn.right() - expected.right()), 1);
    EXPECT_EQ(drawn.top(), expected.top());
    EXPECT_EQ(drawn.bottom(), expected.bottom());
}

} // namespace
