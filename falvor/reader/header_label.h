#pragma once

// One header line of the read window: a label of plain text on one line,
// drawn cell by cell at its baseline. A QLabel lays its text out as a
// paragraph at every paint, and the header's nine labels cost a message
// step more than some of its text.

#include "platform/ui/cell_text.h"

#include <QLabel>

namespace falvor {

class HeaderLabel : public QLabel {
    Q_OBJECT
public:
    explicit HeaderLabel(const QString& text, QWidget* parent = nullptr);

    // The advance of one character in the label's font.
    double cellWidth() const { return cells_.cellWidth(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    platform::CellText cells_;
};

} // namespace falvor
