#include "falvor/shell/status_line.h"

#include "falvor/resources/resources.h"
#include "falvor/resources/string_table.h"

#include <QFontMetrics>
#include <QPainter>

namespace falvor {
namespace {

const QColor textBackground{0xC0, 0xC0, 0xC0};
constexpr int maxHelpLength = 128;
constexpr int largestPixelSize = 12;
constexpr int smallestPixelSize = 8;

// The bold variable font at the largest size at which the wider mode text,
// "Overwrite", fits between its place and the second separator.
QFont statusFont()
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    for (int size = largestPixelSize; size >= smallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics{font}.horizontalAdvance(QStringLiteral("Overwrite")) <= StatusLine::modeTextWidth)
            break;
    }
    return font;
}

} // namespace

std::string packetStatusText(std::string_view bbsid, std::string_view date, std::string_view time)
{
    std::string text = std::string{bbsid} + ".QWK";
    if (!date.empty())
        text += " [" + std::string{date} + " @ " + std::string{time} + "]";
    return text;
}

StatusLine::StatusLine(QWidget* parent)
    : QWidget{parent}
    , piece_{loadBitmap(100)}
    , separator_{loadBitmap(101)}
{
    setFixedHeight(lineHeight);
    font_ = statusFont();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusLine::setPacketText(const QString& text)
{
    packetText_ = text;
    update();
}

void StatusLine::setInsertMode(bool insert)
{
    insert_ = insert;
    update();
}

QString StatusLine::modeText() const
{
    return insert_ ? QStringLiteral("Insert") : QStringLiteral("Overwrite");
}

void StatusLine::setHelpCommand(int command)
{
    helpText_ = command == 0 ? QString{}
                             : QString::fromLatin1(loadString(command).substr(0, maxHelpLength)).trimmed();
    update();
}

void StatusLine::resizeEvent(QResizeEvent*)
{
    rebuildBackground();
}

// The first 5 columns of bitmap 100 at the left edge, its columns 6-25
// stretched across the middle, its columns 59-63 at the right edge, and
// the separator at its two places.
void StatusLine::rebuildBackground()
{
    const int w = std::max(width(), 1);
    background_ = QPixmap{w, lineHeight};
    background_.fill(textBackground);
    QPainter painter{&background_};
    if (!piece_.isNull()) {
        constexpr int edge = 5;
        painter.drawPixmap(QRect{0, 0, edge, lineHeight}, piece_, QRect{0, 0, edge, lineHeight});
        painter.drawPixmap(QRect{edge, 0, std::max(w - 2 * edge, 0), lineHeight}, piece_,
                           QRect{6, 0, 20, lineHeight});
        painter.drawPixmap(QRect{w - edge, 0, edge, lineHeight}, piece_, QRect{59, 0, edge, lineHeight});
    }
    if (!separator_.isNull()) {
        painter.drawPixmap(firstSeparatorX, 0, separator_);
        painter.drawPixmap(secondSeparatorX, 0, separator_);
    }
}

void StatusLine::drawText(QPainter& painter, int x, int width, const QString& text) const
{
    if (text.isEmpty() || width <= 0)
        return;
    const QFontMetrics metrics{font_};
    const int textWidth = std::min(metrics.horizontalAdvance(text), width);
    const QRect area{x, (lineHeight - metrics.height()) / 2, textWidth, metrics.height()};
    painter.fillRect(area, textBackground);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void StatusLine::paintEvent(QPaintEvent*)
{
    if (background_.width() != width())
        rebuildBackground();
    QPainter painter{this};
    painter.drawPixmap(0, 0, background_);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    drawText(painter, packetTextX, firstSeparatorX - packetTextX - 2, packetText_);
    drawText(painter, modeTextX, modeTextWidth, modeText());
    drawText(painter, helpTextX, width() - helpTextX - 6, helpText_);
}

} // namespace falvor
