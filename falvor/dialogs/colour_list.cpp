/*
 * Implements the swatch combo box. The constructor fills it from colourChoices, storing each
 * colour's value as item data under Qt::UserRole. SwatchDelegate paints the open list's items from
 * that data at a fixed height, and paintEvent paints the closed box's chosen swatch over the
 * style's edit field. colour() reads the value back from the current item's data.
 */
#include "falvor/dialogs/colour_list.h"

#include "falvor/dialogs/reading_colours.h"
#include "platform/ui/log_font.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace falvor {
namespace {

// Inset of the focus rectangle from the swatch's edge.
constexpr int focusInset = 2;

QColor colourOf(RgbColour colour)
{
    return platform::colorFromRgb(colour.value);
}

// Every other pixel of the rectangle's outline, in black or white,
// whichever stands out from the swatch: the dotted focus frame.
void drawFocusFrame(QPainter& painter, const QRect& swatch)
{
    // With the 2-pixel inset, a 16-pixel-high item leaves a 12-pixel-high frame. A frame under 2
    // pixels across or down draws nothing.
    const QRect frame = swatch.adjusted(focusInset, focusInset, -focusInset, -focusInset);
    if (frame.width() < 2 || frame.height() < 2)
        return;
    const QColor fill = painter.brush().color();
    // The brush set by drawSwatch supplies the colour; a grey level under 128 counts as dark and
    // gets white dots.
    painter.setPen(qGray(fill.rgb()) < 128 ? Qt::white : Qt::black);
    for (int x = frame.left(); x <= frame.right(); x += 2) {
        painter.drawPoint(x, frame.top());
        painter.drawPoint(x, frame.bottom());
    }
    for (int y = frame.top(); y <= frame.bottom(); y += 2) {
        painter.drawPoint(frame.left(), y);
        painter.drawPoint(frame.right(), y);
    }
}

void drawSwatch(QPainter& painter, const QRect& swatch, RgbColour colour, bool framed)
{
    painter.save();
    painter.setBrush(colourOf(colour));
    painter.fillRect(swatch, colourOf(colour));
    if (framed)
        drawFocusFrame(painter, swatch);
    painter.restore();
}

class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const RgbColour colour{index.data(Qt::UserRole).value<std::uint32_t>()};
        // Item text is empty, so only the swatch is drawn. The frame marks both the selected row
        // and the focused row.
        drawSwatch(*painter, option.rect, colour, option.state & (QStyle::State_Selected | QStyle::State_HasFocus));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ColourList::itemHeight};
    }
};

} // namespace

ColourList::ColourList(RgbColour current, QWidget* parent)
    : QComboBox{parent}
{
    setItemDelegate(new SwatchDelegate{this});
    const ColourChoices choices = colourChoices(current);
    for (RgbColour colour : choices.items)
        addItem(QString{}, QVariant::fromValue(colour.value));
    setCurrentIndex(static_cast<int>(choices.selected));
    setMinimumWidth(80);
}

RgbColour ColourList::colour() const
{
    return RgbColour{currentData().value<std::uint32_t>()};
}

void ColourList::paintEvent(QPaintEvent* event)
{
    // The base paint draws the box and its arrow first; the swatch then covers the empty edit
    // field, inset by one pixel.
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect swatch = style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                             .adjusted(1, 1, -1, -1);
    QPainter painter{this};
    // A disabled list shows only an outline in the disabled text colour, with no swatch.
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        return;
    }
    drawSwatch(painter, swatch, colour(), hasFocus());
    // Outlined, so a white swatch still shows on the white field.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

} // namespace falvor
