#include "platform/ui/cell_text.h"

#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QImage drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image{400, 20, QImage::Format_RGB32};
    image.fill(Qt::white);
    QPainter painter{&image};
    painter.setPen(QColor{0, 0, 160});
    draw(painter);
    return image;
}

// Cell by cell, the OEM font's text comes out as the general text path
// draws it, box drawing and accented letters included; a character the
// font lacks still shows through the general path.
TEST(CellText, DrawsWhatTheGeneralTextPathDraws)
{
    qtApp();
    const QFont font = platform::oemFixedFont();
    const platform::CellText cells{font};
    EXPECT_DOUBLE_EQ(cells.cellWidth(), platform::characterCell(font).width());
    const QString texts[] = {
        QStringLiteral("Hello, world -- 1234 (quote) > re: [x]"),
        QString::fromUtf8("\u2554\u2550\u2557 \u00C7a va? \u2591\u2592\u2593 \u263A"),
        QString::fromUtf8("tab\there and ESC \x1b end"),
    };
    const QImage blank = drawn([](QPainter&) {});
    for (const QString& text : texts) {
        const QImage expected = drawn([&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(QPointF{2, 14}, text);
        });
        const QImage cellByCell = drawn([&](QPainter& painter) { cells.draw(painter, {2, 14}, text); });
        EXPECT_NE(expected, blank);
        EXPECT_EQ(cellByCell, expected) << text.toStdString();
    }
}

} // namespace
