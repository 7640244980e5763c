#include "falvor/dialogs/splash_window.h"

#include "falvor/dialogs/about_picture.h"
#include "falvor/dialogs/start_pictures.h"
#include "platform/ui/control_ids.h"

#include <QFrame>
#include <QPushButton>
#include <QScreen>

namespace falvor {
namespace {

constexpr int okId = 1;
constexpr int frameShadeId = 100;
constexpr int lineShadeId = 101;
constexpr QSize okSize{72, 24};

QFrame* shade(QWidget* parent, QFrame::Shape shape, int id, const QRect& geometry)
{
    auto* frame = new QFrame{parent};
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    platform::setControlId(frame, id);
    return frame;
}

} // namespace

SplashLayout layoutSplash(QSize picture, int mx, int my)
{
    SplashLayout layout;
    layout.shade = QRect{QPoint{mx, my}, QSize{picture.width() + 2 * mx, picture.height() + 2 * my}};
    layout.client = QSize{layout.shade.width() - 2 * mx, layout.shade.height() - 2 * mx};
    layout.picture = QPoint{layout.shade.left() - mx, layout.shade.top() - mx};
    layout.line = QRect{-1, layout.shade.bottom() + 1 + my, layout.client.width() + 2, 2};
    layout.okButton = QRect{QPoint{(layout.client.width() - okSize.width()) / 2, layout.line.bottom() + 1 + my}, okSize};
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
    shade(this, QFrame::Box, frameShadeId, layout.shade)->lower();
    shade(this, QFrame::HLine, lineShadeId, layout.line);
    auto* ok = new QPushButton{QStringLiteral("OK"), this};
    ok->setGeometry(layout.okButton);
    platform::setControlId(ok, okId);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    picture_->move(layout.picture);
    picture_->raise();
    setFixedSize(layout.client);
    if (const QScreen* screen = frame != nullptr ? frame->screen() : QDialog::screen())
        move(screen->geometry().center() - QPoint{layout.client.width() / 2, layout.client.height() / 2});
}

} // namespace falvor
