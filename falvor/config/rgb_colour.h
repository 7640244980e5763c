#pragma once

// A colour as Windows stores it: 0x00BBGGRR.

#include <cstdint>

namespace falvor {

struct RgbColour {
    std::uint32_t value = 0;

    static constexpr RgbColour fromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return RgbColour{static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
                         | (static_cast<std::uint32_t>(blue) << 16)};
    }

    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(value >> 16); }

    friend constexpr bool operator==(RgbColour, RgbColour) = default;
};

inline constexpr RgbColour kWhite = RgbColour::fromRgb(255, 255, 255);

} // namespace falvor
