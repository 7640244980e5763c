#include "falvor/resources/resources.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in this static library; referencing their
// initialiser keeps the linker from dropping them.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(falvor);
        return true;
    }();
    (void)done;
}

namespace falvor {
namespace {

QPixmap renderSvg(const QString& path)
{
    initResources();
    if (!QFile::exists(path))
        return {};
    QSvgRenderer renderer{path};
    if (!renderer.isValid())
        return {};
    QImage image{renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied};
    image.fill(Qt::transparent);
    QPainter painter{&image};
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap loadBitmap(int id)
{
    const QString number = QString::number(id);
    for (const char* folder : {":/toolbar/", ":/bitmaps/"}) {
        QPixmap picture = renderSvg(QLatin1String(folder) + number + QLatin1String(".svg"));
        if (!picture.isNull())
            return picture;
    }
    return {};
}

QPixmap loadBitmap(const QString& name)
{
    return renderSvg(QStringLiteral(":/bitmaps/%1.svg").arg(name));
}

QIcon loadIcon(const QString& name)
{
    const QPixmap picture = renderSvg(QStringLiteral(":/icons/%1.svg").arg(name));
    return picture.isNull() ? QIcon{} : QIcon{picture};
}

std::optional<QByteArray> loadToolbarData(const QString& name)
{
    initResources();
    QFile file{QStringLiteral(":/toolbardata/%1").arg(name.toUpper())};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace falvor
