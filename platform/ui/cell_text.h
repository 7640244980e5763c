#pragma once

// Text of a fixed-pitch font drawn cell by cell: each character's glyph
// is looked up in the font and placed at its cell, without the paragraph
// layout and shaping QPainter::drawText does for any text in any font.
// For a reading window that layout was a large part of drawing a message,
// and cells of one width need none of it. A text with a character the
// font has no glyph for (a control character, a face without box
// drawing) is drawn the general way, so that another font can supply it.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

class QPainter;

namespace platform {

class CellText {
public:
    explicit CellText(const QFont& font = {});

    // The advance of one cell, letter spacing included (fractions kept).
    double cellWidth() const { return cellWidth_; }

    // `text` with its first cell's baseline at `baseline`, in the
    // painter's pen.
    void draw(QPainter& painter, QPointF baseline, QStringView text) const;

private:
    QFont font_;
    QRawFont raw_;
    double cellWidth_ = 1;
};

} // namespace platform
