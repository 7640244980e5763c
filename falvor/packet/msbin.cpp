#include "falvor/packet/msbin.h"

#include <bit>

namespace falvor {
namespace {

constexpr int exponentBias = 152; // value = mantissa * 2^(exponent - 152)
constexpr std::uint32_t hiddenBit = 0x800000;
constexpr std::int64_t lowest = -2147483646;
constexpr std::int64_t highest = 2147483647;

} // namespace

std::int32_t msbinToInt(std::span<const std::uint8_t, 4> bytes)
{
    const int exponent = bytes[3];
    if (exponent == 0)
        return 0;
    const bool negative = (bytes[2] & 0x80) != 0;
    const std::uint32_t mantissa = hiddenBit | (std::uint32_t{bytes[2] & 0x7Fu} << 16)
        | (std::uint32_t{bytes[1]} << 8) | bytes[0];

    const int shift = exponent - exponentBias;
    std::int64_t magnitude;
    if (shift >= 0) {
        // The mantissa has 24 bits, so anything shifted by more than 8
        // is beyond the 32-bit range.
        if (shift > 8)
            return 0;
        magnitude = std::int64_t{mantissa} << shift;
    } else {
        magnitude = shift <= -24 ? 0 : std::int64_t{mantissa >> -shift};
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest)
        return 0;
    return static_cast<std::int32_t>(value);
}

MsbinSingle intToMsbin(std::int32_t value)
{
    if (value == 0)
        return {0, 0, 0, 0};
    const bool negative = value < 0;
    // Through 64 bits so that the magnitude of INT32_MIN is representable.
    const std::uint64_t magnitude = negative ? -std::int64_t{value} : std::int64_t{value};

    const int topBit = std::bit_width(magnitude) - 1;
    const int exponent = exponentBias - 23 + topBit;
    const std::uint64_t mantissa = topBit <= 23 ? magnitude << (23 - topBit) : magnitude >> (topBit - 23);
    return {
        static_cast<std::uint8_t>(mantissa & 0xFF),
        static_cast<std::uint8_t>((mantissa >> 8) & 0xFF),
        static_cast<std::uint8_t>(((mantissa >> 16) & 0x7F) | (negative ? 0x80 : 0)),
        static_cast<std::uint8_t>(exponent),
    };
}

} // namespace falvor
