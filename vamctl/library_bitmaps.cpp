/*
 * Draws the library's pictures on request instead of loading them. libraryBitmap chooses by id
 * between the disabled pattern and the sample faces, and libraryIcon returns only the toolbox
 * icon. A sample face is a bevelled button drawn by sampleFace: sizeOfFace gives its size, and
 * symbolOf gives the drawing routine for its symbol. That routine paints in a 24 x 24 box scaled
 * to the face. Any id outside the known ranges yields a null image.
 */
#include "vamctl/library_bitmaps.h"

#include "platform/ui/vga_colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

namespace vamctl {
namespace {

constexpr int patternSize = 8;
constexpr int faceSize = 24;

using namespace platform::vga;

QImage patternBitmap()
{
    // One white pixel in every 2 x 2 block: a disabled face drawn through
    // it keeps the background there.
    QImage image{patternSize, patternSize, QImage::Format_RGB32};
    image.fill(black);
    // Pixels at even x and even y are white, 16 of the 64.
    for (int y = 0; y < patternSize; y += 2) {
        for (int x = 0; x < patternSize; x += 2)
            image.setPixelColor(x, y, white);
    }
    return image;
}

// The symbol of each sample face, drawn in a 24 x 24 box (the larger
// faces scale it).
using Symbol = std::function<void(QPainter&)>;

Symbol symbolOf(int face)
{
    switch (face) {
    case 100: // pointer
        return [](QPainter& p) { p.drawPolygon(QPolygon{{7, 4}, {7, 18}, {11, 14}, {14, 20}, {16, 19}, {13, 13}, {18, 13}}); };
    case 101: // up and down
        return [](QPainter& p) {
            p.drawPolygon(QPolygon{{12, 4}, {6, 11}, {18, 11}});
            p.drawPolygon(QPolygon{{12, 20}, {6, 13}, {18, 13}});
        };
    case 102: // left and right
        return [](QPainter& p) {
            p.drawPolygon(QPolygon{{4, 12}, {11, 6}, {11, 18}});
            p.drawPolygon(QPolygon{{20, 12}, {13, 6}, {13, 18}});
        };
    case 103: return [](QPainter& p) { p.drawRect(5, 6, 13, 11); };
    case 104: return [](QPainter& p) { p.drawEllipse(5, 6, 14, 12); };
    case 105: return [](QPainter& p) { p.drawLine(5, 18, 18, 5); };
    case 106: // letter A
        return [](QPainter& p) { p.drawPolyline(QPolygon{{6, 19}, {12, 5}, {18, 19}}); p.drawLine(8, 14, 16, 14); };
    case 107: return [](QPainter& p) { p.setBrush(navy); p.drawRect(6, 6, 12, 12); };
    case 108: // eraser
        return [](QPainter& p) { p.setBrush(white); p.drawPolygon(QPolygon{{5, 15}, {13, 7}, {19, 13}, {11, 21}}); };
    case 109: // magnifier
        return [](QPainter& p) { p.drawEllipse(5, 5, 9, 9); p.drawLine(13, 13, 19, 19); };
    case 110: // pencil
        return [](QPainter& p) { p.drawPolygon(QPolygon{{5, 19}, {6, 15}, {16, 5}, {19, 8}, {9, 18}}); };
    case 111: // star
        return [](QPainter& p) {
            p.setBrush(QColor{255, 255, 0});
            p.drawPolygon(QPolygon{{12, 4}, {14, 10}, {20, 10}, {15, 14}, {17, 20}, {12, 16}, {7, 20}, {9, 14}, {4, 10}, {10, 10}});
        };
    case 112: return [](QPainter& p) { p.drawPolygon(QPolygon{{12, 5}, {19, 18}, {5, 18}}); };
    // Every face not listed, 113 included, gets the cross; libraryBitmap only asks for faces
    // 100-113.
    default: // 113: cross
        return [](QPainter& p) { p.drawLine(6, 6, 18, 18); p.drawLine(18, 6, 6, 18); };
    }
}

QSize sizeOfFace(int face)
{
    if (face == 101)
        return {faceSize, 2 * faceSize};
    if (face == 102)
        return {2 * faceSize, faceSize};
    return {faceSize, faceSize};
}

// A raised button (white top and left, gray bottom and right, black edge);
// pressed, the bevel turns and the symbol moves one pixel down and right.
QImage sampleFace(int face, bool pressed)
{
    const QSize size = sizeOfFace(face);
    QImage image{size, QImage::Format_RGB32};
    image.fill(lightGray);
    QPainter p{&image};
    const int w = size.width();
    const int h = size.height();
    p.setPen(black);
    p.drawRect(0, 0, w - 1, h - 1);
    // When pressed, the top-left edge turns gray and the bottom-right one light gray, so the bevel
    // reads as sunk.
    const QColor light = pressed ? gray : white;
    const QColor dark = pressed ? lightGray : gray;
    p.fillRect(1, 1, w - 2, 1, light);
    p.fillRect(1, 1, 1, h - 2, light);
    p.fillRect(1, h - 2, w - 2, 1, dark);
    p.fillRect(w - 2, 1, 1, h - 2, dark);
    p.setRenderHint(QPainter::Antialiasing);
    const int shift = pressed ? 1 : 0;
    // The shift is applied before the scale, so a pressed symbol moves exactly one pixel whatever
    // the face size.
    p.translate(shift, shift);
    // Scaling maps the 24 x 24 box onto the face: face 101 (24 x 48) is scaled by 1 across and by
    // 2 down.
    p.scale(w / double{faceSize}, h / double{faceSize});
    p.setPen(QPen{black, 1.5});
    p.setBrush(Qt::NoBrush);
    symbolOf(face)(p);
    return image;
}

QImage toolboxIconImage()
{
    // A small palette of four buttons on a window with a caption.
    QImage image{32, 32, QImage::Format_ARGB32};
    // Pixels outside the 28 x 28 black window stay transparent, leaving a clear two-pixel margin.
    image.fill(Qt::transparent);
    QPainter p{&image};
    p.fillRect(2, 2, 28, 28, black);
    p.fillRect(3, 3, 26, 6, navy);
    p.fillRect(3, 10, 26, 19, lightGray);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // The buttons are 10 x 7 at x 5 and 17, y 12 and 20; the three fills leave a white
            // edge top-left and a gray one bottom-right.
            const QRect button{5 + column * 12, 12 + row * 8, 10, 7};
            p.fillRect(button, white);
            p.fillRect(button.adjusted(1, 1, 0, 0), gray);
            p.fillRect(button.adjusted(1, 1, -1, -1), lightGray);
        }
    }
    return image;
}

} // namespace

QImage libraryBitmap(int id)
{
    if (id == disabledPatternBitmap)
        return patternBitmap();
    // Normal faces are ids 100-113, and the same faces pressed are those ids plus 2000, so 2105
    // draws face 105 pressed.
    if (id >= firstSampleFace && id <= lastSampleFace)
        return sampleFace(id, false);
    if (id >= firstSampleFace + pressedFaceOffset && id <= lastSampleFace + pressedFaceOffset)
        return sampleFace(id - pressedFaceOffset, true);
    // Any other id, including the disabled range from 4100, gives a null image.
    return {};
}

QImage libraryIcon(int id)
{
    return id == toolboxIcon ? toolboxIconImage() : QImage{};
}

} // namespace vamctl
