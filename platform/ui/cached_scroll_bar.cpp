#include "platform/ui/cached_scroll_bar.h"

#include <QCache>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// Pictures kept for all cached bars together, in kilobytes: some
// hundred full-height bars.
constexpr qsizetype cacheKilobytes = 4096;

QCache<QString, QPixmap>& pictures()
{
    static QCache<QString, QPixmap> cache{cacheKilobytes};
    return cache;
}

QString pictureKey(const QStyleOptionSlider& option, const QRect& handle, qreal pixelRatio, const QStyle* style)
{
    return QStringLiteral("%1x%2 %3 %4,%5,%6,%7 %8%9 %10 %11 %12 %13")
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(int(option.orientation))
        .arg(handle.x())
        .arg(handle.y())
        .arg(handle.width())
        .arg(handle.height())
        .arg(int(option.sliderPosition <= option.minimum))
        .arg(int(option.sliderPosition >= option.maximum))
        .arg(uint(option.state))
        .arg(option.palette.cacheKey())
        .arg(pixelRatio)
        .arg(quintptr(style));
}

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar{orientation, parent}
{
}

void CachedScrollBar::paintEvent(QPaintEvent* event)
{
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const qreal pixelRatio = devicePixelRatioF();
    const QString key = pictureKey(option, handle, pixelRatio, style());
    QPainter painter{this};
    if (const QPixmap* picture = pictures().object(key)) {
        painter.drawPixmap(0, 0, *picture);
        return;
    }
    auto picture = std::make_unique<QPixmap>(size() * pixelRatio);
    picture->setDevicePixelRatio(pixelRatio);
    picture->fill(Qt::transparent);
    {
        QPainter onPicture{picture.get()};
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onPicture, this);
    }
    painter.drawPixmap(0, 0, *picture);
    const auto kilobytes = std::max<qsizetype>(1, qsizetype(picture->width()) * picture->height() * 4 / 1024);
    pictures().insert(key, picture.release(), kilobytes);
}

} // namespace platform
