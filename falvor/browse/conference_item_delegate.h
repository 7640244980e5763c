#pragma once

// How one conference line is drawn, in the list and in the combo box: the
// text at the top-left of its row on the window or selection colours, and
// a dotted outline around the row that has the focus.

#include <QAbstractItemDelegate>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace falvor {

struct ConferenceItemState {
    bool selected = false;
    bool focused = false;
};

// An empty text paints an empty row.
void drawConferenceItem(QPainter& painter, const QRect& row, const QString& text, const QFont& font,
                        ConferenceItemState state, const QPalette& palette);

// One row per line, one character cell of the font high.
class ConferenceItemDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace falvor
