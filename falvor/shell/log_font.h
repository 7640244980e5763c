#pragma once

// The font description kept in the configuration record, in the 50-byte
// layout of a Windows LOGFONT: five 16-bit numbers, eight bytes, and a
// 32-byte NUL-terminated face name.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace falvor {

struct LogFont {
    static constexpr std::size_t kEncodedSize = 50;
    static constexpr std::size_t kFaceSize = 32;

    std::int16_t height = 0; // negative: character height, positive: cell height
    std::int16_t width = 0;  // 0: the font's own width for the height
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    // Kept as stored, bytes after the NUL included.
    std::array<char, kFaceSize> faceName{};

    static LogFont decode(std::span<const std::uint8_t, kEncodedSize> bytes);
    std::array<std::uint8_t, kEncodedSize> encode() const;

    // The name up to its NUL; setting it cuts it to 31 characters.
    std::string face() const;
    void setFace(std::string_view name);

    // The reader's character cell: the absolute height, and the absolute
    // width or, when the width is 0, the height again.
    int characterHeight() const;
    int characterWidth() const;

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

} // namespace falvor
