#include "falvor/browse/conference_combo_box.h"

#include "falvor/browse/conference_item_delegate.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace falvor {

ConferenceComboBox::ConferenceComboBox(QWidget* parent)
    : QComboBox{parent}
    , items_{new ConferenceItems{this}}
{
    setModel(items_);
    setItemDelegate(new ConferenceItemDelegate{this});
    setEditable(false);
}

void ConferenceComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter{this};
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const bool focused = hasFocus();
    drawConferenceItem(painter, field, currentIndex() >= 0 ? currentText() : QString{}, font(),
                       {focused, focused}, palette());
}

} // namespace falvor
