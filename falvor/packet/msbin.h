#pragma once

// Microsoft Binary Format single-precision reals, the way QWK index files
// store block numbers: bytes 0-2 a 24-bit mantissa (least significant
// first, sign in bit 7 of byte 2), byte 3 the exponent biased by 152
// relative to the whole mantissa; exponent 0 is zero.

#include <array>
#include <cstdint>
#include <span>

namespace falvor {

using MsbinSingle = std::array<std::uint8_t, 4>;

// The value truncated towards zero; values below -2147483646 or above
// 2147483647 give 0. Defined for every 4-byte pattern.
std::int32_t msbinToInt(std::span<const std::uint8_t, 4> bytes);

// Exact up to 2^24 in magnitude; larger values lose their low bits
// (truncated towards zero to what the 24-bit mantissa holds).
MsbinSingle intToMsbin(std::int32_t value);

} // namespace falvor
