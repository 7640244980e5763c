#include "falvor/dialogs/splash_window.h"

#include "falvor/dialogs/about_picture.h"
#include "falvor/dialogs/picture_box_parts.h"
#include "falvor/dialogs/start_pictures.h"

#include <QFrame>
#include <QScreen>

namespace falvor {

SplashLayout layoutSplash(QSize picture, int mx, int my)
{
    SplashLayout layout;
    layout.shade = QRect{QPoint{mx, my}, QSize{picture.width() + 2 * mx, picture.height() + 2 * my}};
    layout.client = QSize{layout.shade.width() - 2 * mx, layout.shade.height() - 2 * mx};
    layout.picture = QPoint{layout.shade.left() - mx, layout.shade.top() - mx};
    layout.line = QRect{-1, layout.shade.bottom() + 1 + my, layout.client.width() + 2, 2};
    layout.okButton = QRect{QPoint{(layout.client.width() - pictureOkSize.width()) / 2, layout.line.bottom() + 1 + my},
                            pictureOkSize};
    return layout;
}

QSize eighthOfAnInch(const QWidget& widget)
{
    return {widget.logicalDpiX() / 8, widget.logicalDpiY() / 8};
}

SplashWindow::SplashWindow(QWidget* frame)
    : QDialog{frame, Qt::SplashScreen | Qt::FramelessWindowHint}
    , picture_{new AboutPicture{QStringLiteral("Marquee16"), this}}
{
    setObjectName(QStringLiteral("Splash"));
    setModal(false);
    picture_->setFallbackSize(marqueeSize);
    const QSize margin = eighthOfAnInch(*this);
    const SplashLayout layout = layoutSplash(picture_->size(), margin.width(), margin.height());
    addFrameShade(*this, layout.shade)->lower();
    addLineShade(*this, layout.line);
    addOkButton(*this, layout.okButton);
    picture_->move(layout.picture);
    picture_->raise();
    setFixedSize(layout.client);
    if (const QScreen* screen = frame != nullptr ? frame->screen() : QDialog::screen())
        move(screen->geometry().center() - QPoint{layout.client.width() / 2, layout.client.height() / 2});
}

} // namespace falvor
