#include "tools/toolbox/tool_faces.h"

#include "tools/toolbox/tool_actions.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <qdrawutil.h>

namespace toolbox {
namespace {

constexpr int pressedOffset = 2000;

void drawFolder(QPainter& p, const QColor& mark)
{
    p.setBrush(QColor{255, 220, 100});
    p.drawPolygon(QPolygon{{4, 7}, {9, 7}, {11, 9}, {19, 9}, {19, 18}, {4, 18}});
    p.setBrush(mark);
    p.drawEllipse(QPoint{15, 14}, 3, 3);
}

void drawSymbol(QPainter& p, int action)
{
    p.setPen(QPen{Qt::black, 1});
    switch (action) {
    case StartFalvor: // an envelope
        p.setBrush(Qt::white);
        p.drawRect(4, 7, 15, 10);
        p.drawPolyline(QPolygon{{4, 7}, {11, 13}, {19, 7}});
        break;
    case PacketDirectory: drawFolder(p, QColor{0, 128, 0}); break;
    case ReplyDirectory: drawFolder(p, QColor{200, 0, 0}); break;
    case TagLines: // a tag on a string
        p.setBrush(QColor{255, 255, 160});
        p.drawPolygon(QPolygon{{8, 6}, {19, 6}, {19, 17}, {8, 17}, {4, 11}});
        p.drawLine(10, 10, 16, 10);
        p.drawLine(10, 13, 16, 13);
        break;
    case Help: {
        QFont font = p.font();
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor{0, 0, 160});
        p.drawText(QRect{0, 0, faceSize, faceSize}, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default: // close: a cross
        p.setPen(QPen{QColor{160, 0, 0}, 2});
        p.drawLine(7, 7, 16, 16);
        p.drawLine(16, 7, 7, 16);
        break;
    }
}

} // namespace

QImage toolFace(int id)
{
    const bool pressed = id > pressedOffset;
    const int action = pressed ? id - pressedOffset : id;
    if (findAction(action) == nullptr)
        return {};
    QImage face{faceSize, faceSize, QImage::Format_RGB32};
    QPainter p{&face};
    QPalette palette;
    palette.setColor(QPalette::Button, QColor{192, 192, 192});
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor{223, 223, 223});
    palette.setColor(QPalette::Dark, QColor{128, 128, 128});
    palette.setColor(QPalette::Shadow, Qt::black);
    qDrawWinButton(&p, face.rect(), palette, pressed, &palette.brush(QPalette::Button));
    if (pressed)
        p.translate(1, 1);
    drawSymbol(p, action);
    return face;
}

} // namespace toolbox
