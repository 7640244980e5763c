#include "falvor/reader/header_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace falvor {

HeaderLabel::HeaderLabel(const QString& text, QWidget* parent)
    : QLabel{text, parent}
    , cells_{font()}
{
}

// Where a label without frame or indent puts one line: at the left,
// centred in its height.
void HeaderLabel::paintEvent(QPaintEvent*)
{
    if (text().isEmpty())
        return;
    QPainter painter{this};
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics{font()};
    cells_.draw(painter, QPoint{0, (height() - metrics.height()) / 2 + metrics.ascent()}, text());
}

void HeaderLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        cells_ = platform::CellText{font()};
}

} // namespace falvor
