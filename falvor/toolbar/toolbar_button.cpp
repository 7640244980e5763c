#include "falvor/toolbar/toolbar_button.h"

#include "falvor/resources/resources.h"

#include <QPainter>

namespace falvor {
namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Gray = 0xFF808080;
constexpr QRgb LightGray = 0xFFC0C0C0;

// The 8 x 8 gray and white checkerboard that grays disabled faces, made
// once for the whole program.
const QImage& grayingPattern()
{
    static const QImage pattern =
        loadBitmap(QStringLiteral("GrayingBitmap")).toImage().convertToFormat(QImage::Format_RGB32);
    return pattern;
}

// Lines and boxes are filled rather than stroked, so every end point is
// where it is meant to be. Both corners are included.
void fill(QPainter& painter, QPoint from, QPoint to, QRgb colour)
{
    painter.fillRect(QRect{from, to}.normalized(), QColor::fromRgb(colour));
}

// destination AND (pattern OR source), with the pattern aligned to the
// client area's origin.
void drawGrayed(QImage& client, const QImage& face, QPoint at)
{
    const QImage& pattern = grayingPattern();
    const QRect area = QRect{at, face.size()}.intersected(client.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* destination = reinterpret_cast<QRgb*>(client.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(face.constScanLine(y - at.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb brush = pattern.isNull() ? Gray : pattern.pixel(x % pattern.width(), y % pattern.height());
            destination[x] = 0xFF000000 | (destination[x] & (brush | source[x - at.x()]));
        }
    }
}

} // namespace

ToolButton::ToolButton(QImage face, int command)
    : face_{face.convertToFormat(QImage::Format_RGB32)}
    , command_{command}
{
}

bool ToolButton::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return false;
    enabled_ = enabled;
    pressed_ = pressed_ && enabled;
    return true;
}

void ToolButton::paint(QImage& client) const
{
    const QRect r = rect();
    const int left = r.x();
    const int top = r.y();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();

    QPainter painter{&client};
    // A one-pixel black frame on a light gray face, from (left, top) to
    // (right, bottom) inclusive: neighbours share their frame line.
    fill(painter, {left, top}, {right, bottom}, Black);
    fill(painter, {left + 1, top + 1}, {right - 1, bottom - 1}, LightGray);

    QPoint faceAt;
    if (pressed_) {
        fill(painter, {left + 1, top + 1}, {left + 1, bottom - 1}, Gray);
        fill(painter, {left + 1, top + 1}, {right - 1, top + 1}, Gray);
        faceAt = {left + 3, top + 3};
    } else {
        fill(painter, {left + 1, top + 1}, {left + 1, bottom - 1}, White);
        fill(painter, {left + 1, top + 1}, {right - 2, top + 1}, White);
        fill(painter, {right - 1, top + 1}, {right - 1, bottom - 2}, Gray);
        fill(painter, {left + 2, bottom - 1}, {right - 1, bottom - 1}, Gray);
        faceAt = {left + 2, top + 2};
    }

    if (enabled_) {
        painter.drawImage(faceAt, face_);
        return;
    }
    painter.end();
    drawGrayed(client, face_, faceAt);
}

} // namespace falvor
