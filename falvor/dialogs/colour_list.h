#pragma once

// A drop-down list of colours drawn as swatches: each item a rectangle of
// its colour, 16 pixels high, and the selected or focused one framed by a
// dotted focus rectangle 2 pixels inside its edge.

#include "falvor/config/rgb_colour.h"

#include <QComboBox>

namespace falvor {

class ColourList : public QComboBox {
    Q_OBJECT

public:
    static constexpr int itemHeight = 16;

    // Lists the reading colours, `current` among them, and selects it.
    ColourList(RgbColour current, QWidget* parent);

    RgbColour colour() const;

protected:
    // The closed list shows the chosen swatch in place of a text.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace falvor
