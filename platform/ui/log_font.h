#pragma once

// Fonts and colours as files store them. A font description is the
// 50-byte record of the old platform (height, width, escapement,
// orientation, weight, italic, underline, strike-out, character set,
// precisions, quality, pitch and family, 32-byte face name; little-endian);
// it is kept as stored and converted to a QFont only to draw. Colours are
// stored as 0x00BBGGRR.

#include <QColor>
#include <QFont>

#include <array>
#include <cstdint>
#include <string>

namespace platform {

struct LogFont {
    static constexpr int Size = 50;
    static constexpr int FaceNameSize = 32;

    std::int16_t height = 0; // < 0: character height in pixels; > 0: cell height
    std::int16_t width = 0;  // average character width; 0: the font's own
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 0; // 0 = any, 400 normal, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0; // low two bits: 1 fixed, 2 variable
    std::string faceName;            // up to 31 characters

    static LogFont fromBytes(const std::array<std::uint8_t, Size>& bytes);
    std::array<std::uint8_t, Size> toBytes() const;
};

// An empty face name or one of the OEM/terminal faces gives the OEM fixed
// font at the described size.
QFont fontFromLogFont(const LogFont& description);
// The description of `font`; fields a QFont does not know are taken from
// `base` so that they are written back as they were read.
LogFont logFontFromFont(const QFont& font, const LogFont& base = {});

QColor colorFromRgb(std::uint32_t rgb);
std::uint32_t rgbFromColor(const QColor& color);

} // namespace platform
