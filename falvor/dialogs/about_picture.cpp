/*
 * Shows a named start picture on black at its own size, or the program's name centred in white
 * when no picture of that name exists. setFallbackSize, called after construction, sizes that
 * second case.
 */
#include "falvor/dialogs/about_picture.h"

#include "falvor/dialogs/start_pictures.h"
#include "platform/ui/mdi.h"

#include <QPainter>

namespace falvor {

AboutPicture::AboutPicture(const QString& pictureName, QWidget* parent)
    : QWidget{parent}
    , picture_{startPicture(pictureName)}
{
    platform::setWindowClassName(this, QStringLiteral("OWLAboutBitmap"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.size());
}

void AboutPicture::setFallbackSize(QSize size)
{
    if (status() != 0)
        resize(size);
}

void AboutPicture::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    painter.fillRect(rect(), Qt::black);
    if (status() == 0) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Falvor Reader"));
}

} // namespace falvor
