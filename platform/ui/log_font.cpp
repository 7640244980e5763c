#include "platform/ui/log_font.h"

#include "platform/ui/oem_font.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint8_t FixedPitch = 1;

std::int16_t read16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

void write16(std::uint8_t* p, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(bits & 0xFF);
    p[1] = static_cast<std::uint8_t>(bits >> 8);
}

bool isOemFace(const std::string& face)
{
    const QString name = QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
    return name.isEmpty() || name.compare(QLatin1String("Terminal"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0;
}

} // namespace

LogFont LogFont::fromBytes(const std::array<std::uint8_t, Size>& bytes)
{
    LogFont f;
    f.height = read16(&bytes[0]);
    f.width = read16(&bytes[2]);
    f.escapement = read16(&bytes[4]);
    f.orientation = read16(&bytes[6]);
    f.weight = read16(&bytes[8]);
    f.italic = bytes[10];
    f.underline = bytes[11];
    f.strikeOut = bytes[12];
    f.charSet = bytes[13];
    f.outPrecision = bytes[14];
    f.clipPrecision = bytes[15];
    f.quality = bytes[16];
    f.pitchAndFamily = bytes[17];
    const auto* face = reinterpret_cast<const char*>(&bytes[18]);
    f.faceName.assign(face, strnlen(face, FaceNameSize));
    return f;
}

std::array<std::uint8_t, LogFont::Size> LogFont::toBytes() const
{
    std::array<std::uint8_t, Size> bytes{};
    write16(&bytes[0], height);
    write16(&bytes[2], width);
    write16(&bytes[4], escapement);
    write16(&bytes[6], orientation);
    write16(&bytes[8], weight);
    bytes[10] = italic;
    bytes[11] = underline;
    bytes[12] = strikeOut;
    bytes[13] = charSet;
    bytes[14] = outPrecision;
    bytes[15] = clipPrecision;
    bytes[16] = quality;
    bytes[17] = pitchAndFamily;
    // Always terminated within the field.
    std::memcpy(&bytes[18], faceName.data(), std::min<std::size_t>(faceName.size(), FaceNameSize - 1));
    return bytes;
}

QFont fontFromLogFont(const LogFont& description)
{
    QFont font = oemFixedFont();
    if (!isOemFace(description.faceName)) {
        font = QFont{QString::fromLatin1(description.faceName.c_str())};
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    }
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
    if (description.width > 0) {
        // The stored average width: pad or narrow the advance to it.
        const QString run(10, QLatin1Char('x'));
        QFont plain = font;
        plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        const qreal advance = QFontMetricsF{plain}.horizontalAdvance(run) / run.size();
        font.setLetterSpacing(QFont::AbsoluteSpacing, description.width - advance);
    }
    return font;
}

LogFont logFontFromFont(const QFont& font, const LogFont& base)
{
    LogFont description = base;
    const QFontInfo info{font};
    description.faceName = info.family().toLatin1().left(LogFont::FaceNameSize - 1).toStdString();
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
