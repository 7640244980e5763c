#pragma once

#include <cstddef>
#include <cstdint>

namespace pakexp {

// Decoding tables for Deflate's canonical Huffman codes, read least
// significant bit first. One lookup of the low `rootBits` bits gives an
// entry; codes longer than that continue in a subtable the entry points to.
//
// Entry layout: bits 0-7 the bits a symbol takes in all, its code and
// the extra bits after it (for a subtable link: the root bits); bits 8-11
// the code's own length, where the extra bits start (for a link: the bits
// that index the subtable); bits 12-15 the flags; bits 16-31 the value
// (literal byte, base length or distance, symbol, subtable start). Having
// both lengths in one entry lets a decoder take a length or distance with
// its extra bits in one step.
namespace huffman {

constexpr std::uint32_t Literal = 1u << 12;
constexpr std::uint32_t EndOfBlock = 1u << 13;
constexpr std::uint32_t Subtable = 1u << 14;
constexpr std::uint32_t Invalid = 1u << 15;

constexpr unsigned MaxCodeLength = 15;
constexpr unsigned MaxExtraBits = 13;
static_assert(MaxCodeLength + MaxExtraBits <= 0xFF && MaxCodeLength <= 0xF, "entry fields hold every length");

// A symbol's entry before its code length is known.
constexpr std::uint32_t entry(std::uint32_t value, std::uint32_t flags, unsigned extraBits = 0)
{
    return value << 16 | flags | extraBits;
}
constexpr std::uint32_t withCodeLength(std::uint32_t e, unsigned length)
{
    return e + length + (length << 8);
}
inline unsigned totalBits(std::uint32_t e)
{
    return e & 0xFF;
}
inline unsigned codeLength(std::uint32_t e)
{
    return (e >> 8) & 0xF;
}
inline unsigned indexBits(std::uint32_t e)
{
    return (e >> 8) & 0xF;
}
inline unsigned value(std::uint32_t e)
{
    return e >> 16;
}

// Room a table needs: the root plus, at worst, one full subtable per symbol.
constexpr std::size_t capacity(unsigned rootBits, unsigned symbols)
{
    return (std::size_t{1} << rootBits) + symbols * (std::size_t{1} << (MaxCodeLength - rootBits));
}

// Builds the table for code lengths `lengths[0..count)` (0 = unused, at
// most 15), where symbol s decodes to symbolEntries[s] with its code length
// added. Unused codes decode to Invalid. False for an over-subscribed set of lengths.
bool build(std::uint32_t* table, unsigned rootBits, const std::uint8_t* lengths, unsigned count,
           const std::uint32_t* symbolEntries);

} // namespace huffman
} // namespace pakexp
