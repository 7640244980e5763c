#include "falvor/browse/conference_item_delegate.h"

#include "platform/ui/oem_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace falvor {
namespace {

// The dotted outline of the row with the focus: dots in the selection
// colour on a selected row, else in the text colour, with gaps in the
// window colour so the outline shows on the selection too. Every row is
// drawn whole, so an outline that moved on is gone with its row's repaint.
void drawFocusOutline(QPainter& painter, const QRect& row, bool selected, const QPalette& palette)
{
    QPen pen{palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Text), 1};
    pen.setCosmetic(true);
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette.color(QPalette::Active, QPalette::Base));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

} // namespace

void drawConferenceItem(QPainter& painter, const QRect& row, const QString& text, const QFont& font,
                        ConferenceItemState state, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(row);
    const QColor background =
        palette.color(QPalette::Active, state.selected ? QPalette::Highlight : QPalette::Base);
    const QColor foreground =
        palette.color(QPalette::Active, state.selected ? QPalette::HighlightedText : QPalette::Text);
    painter.fillRect(row, background);
    painter.setFont(font);
    painter.setPen(foreground);
    const QFontMetrics metrics{font};
    painter.drawText(QPoint{row.left(), row.top() + metrics.ascent()}, text.isEmpty() ? QStringLiteral(" ") : text);
    if (state.focused)
        drawFocusOutline(painter, row, state.selected, palette);
    painter.restore();
}

void ConferenceItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const ConferenceItemState state{option.state.testFlag(QStyle::State_Selected),
                                    option.state.testFlag(QStyle::State_HasFocus)};
    drawConferenceItem(*painter, option.rect, index.data().toString(), option.font, state, option.palette);
}

QSize ConferenceItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics metrics{option.font};
    return {metrics.horizontalAdvance(index.data().toString()), platform::characterCell(option.font).height()};
}

} // namespace falvor
