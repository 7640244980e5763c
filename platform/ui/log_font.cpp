#include "platform/ui/log_font.h"

#include "platform/ui/oem_font.h"
#include "platform/ui/system_text.h"

#include <QFontInfo>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::uint8_t FixedPitch = 1;

bool isOemFace(const std::string& face)
{
    const QString name = QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
    return name.isEmpty() || name.compare(QLatin1String("Terminal"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0;
}

} // namespace

QFont fontFromLogFont(const LogFont& description)
{
    QFont font = oemFixedFont();
    if (!isOemFace(description.face()))
        font = QFont{fromSystemText(description.face())};
    if (description.height != 0)
        font.setPixelSize(std::abs(description.height));
    if (description.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(description.weight, 100, 900)));
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    font.setStrikeOut(description.strikeOut != 0);
    if ((description.pitchAndFamily & 3) == FixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    // The stored average width, when there is one, is the cell's.
    return cellFont(font, std::max<int>(description.width, 0));
}

LogFont logFontFromFont(const QFont& font, const LogFont& base)
{
    LogFont description = base;
    const QFontInfo info{font};
    description.setFace(toSystemText(info.family()));
    description.height = static_cast<std::int16_t>(-info.pixelSize());
    const QSize cell = characterCell(font);
    description.width = static_cast<std::int16_t>(cell.width());
    description.weight = static_cast<std::int16_t>(font.weight());
    description.italic = font.italic() ? 1 : 0;
    description.underline = font.underline() ? 1 : 0;
    description.strikeOut = font.strikeOut() ? 1 : 0;
    description.pitchAndFamily =
        static_cast<std::uint8_t>((base.pitchAndFamily & ~3) | (info.fixedPitch() ? FixedPitch : 2));
    return description;
}

QColor colorFromRgb(std::uint32_t rgb)
{
    return QColor{static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF)};
}

std::uint32_t rgbFromColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8)
        | (static_cast<std::uint32_t>(color.blue()) << 16);
}

} // namespace platform
