#pragma once

// A scroll bar that keeps what the style drew. The styles draw a scroll
// bar with gradients, which cost a reading window more than its text does
// at every new message, while the same few pictures recur: a new message
// is always scrolled to the top, and most messages are a few screens
// long. A picture is reused when everything the style draws from is the
// same: size, orientation, handle place, ends reached, state and palette.
// While the mouse is over the bar or a part is held down the style draws
// as usual, so hover and pressed looks stay exact.

#include <QScrollBar>

namespace platform {

class CachedScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
