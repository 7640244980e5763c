#include "falvor/dialogs/start_pictures.h"

#include "platform/ui/vga_colours.h"
#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace falvor {
namespace {

using namespace platform::vga;

constexpr const char* programName = "Falvor Reader";

void drawText(QPainter& p, const QRect& box, int pixelSize, bool bold, const QColor& color, const QString& text,
              const QColor& shadow = Qt::transparent)
{
    QFont font{QStringLiteral("DejaVu Sans")};
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias); // crisp, in the palette's colours only
    p.setFont(font);
    if (shadow.alpha() != 0) {
        p.setPen(shadow);
        p.drawText(box.translated(2, 2), Qt::AlignCenter, text);
    }
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// A closed envelope with a red seal, its top-left corner at `at`.
void drawEnvelope(QPainter& p, QPoint at, int width, int height)
{
    const QRect body{at, QSize{width, height}};
    p.setPen(black);
    p.setBrush(white);
    p.drawRect(body);
    p.drawPolyline(QPolygon{{body.left(), body.top()},
                            {body.center().x(), body.top() + height * 3 / 5},
                            {body.right(), body.top()}});
    p.setBrush(red);
    p.drawEllipse(QPoint{body.center().x(), body.top() + height * 3 / 5}, width / 12, width / 12);
}

QImage marquee()
{
    QImage image{marqueeSize, QImage::Format_RGB32};
    image.fill(navy);
    QPainter p{&image};
    // Marquee lights around the edge, alternating as on a theatre sign.
    constexpr int lamp = 6;
    constexpr int step = 12;
    for (int x = 6, i = 0; x + lamp < marqueeSize.width(); x += step, ++i) {
        const QColor colour = i % 2 == 0 ? yellow : white;
        p.fillRect(x, 4, lamp, lamp, colour);
        p.fillRect(x, marqueeSize.height() - 4 - lamp, lamp, lamp, colour);
    }
    p.setPen(teal);
    p.setBrush(Qt::NoBrush);
    p.drawRect(14, 16, marqueeSize.width() - 29, marqueeSize.height() - 33);
    drawEnvelope(p, {28, 38}, 72, 48);
    drawText(p, {110, 26, 350, 56}, 40, true, yellow, QString::fromLatin1(programName), black);
    drawText(p, {110, 80, 350, 24}, 15, false, cyan, QStringLiteral("Offline reader for QWK mail packets"));
    return image;
}

QImage aboutPicture()
{
    QImage image{aboutPictureSize, QImage::Format_RGB32};
    image.fill(black);
    QPainter p{&image};
    p.fillRect(8, 8, aboutPictureSize.width() - 16, 116, navy);
    // A small stack of mail: the packets a board sends down.
    drawEnvelope(p, {100, 40}, 96, 60);
    drawEnvelope(p, {84, 28}, 96, 60);
    p.setPen(gray);
    p.drawLine(8, 132, aboutPictureSize.width() - 9, 132);
    drawText(p, {0, 140, aboutPictureSize.width(), 34}, 26, true, yellow, QString::fromLatin1(programName), navy);
    drawText(p, {0, 178, aboutPictureSize.width(), 20}, 13, false, lightGray,
             QStringLiteral("Offline reader for QWK mail packets"));
    drawText(p, {0, 202, aboutPictureSize.width(), 20}, 13, false, cyan, QStringLiteral("Read, reply, and call again"));
    return image;
}

} // namespace

QImage startPicture(const QString& name)
{
    if (name.compare(QLatin1String("Marquee16"), Qt::CaseInsensitive) == 0)
        return marquee();
    if (name.compare(QLatin1String("ABOUT"), Qt::CaseInsensitive) == 0)
        return aboutPicture();
    return {};
}

} // namespace falvor
