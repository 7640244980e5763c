#pragma once

#include <cstddef>
#include <cstdint>

namespace pakexp {

// Decoding tables for Deflate's canonical Huffman codes, read least
// significant bit first. One lookup of the low `rootBits` bits gives an
// entry; codes longer than that continue in a subtable the entry points to.
//
// Entry layout: bits 0-3 the bits to consume, bits 4-7 the extra bits that
// follow (or a subtable's index bits), bits 8-11 the flags, bits 16-31 the
// value (literal byte, base length or distance, symbol, subtable start).
namespace huffman {

constexpr std::uint32_t Literal = 1u << 8;
constexpr std::uint32_t EndOfBlock = 1u << 9;
constexpr std::uint32_t Subtable = 1u << 10;
constexpr std::uint32_t Invalid = 1u << 11;

constexpr unsigned MaxCodeLength = 15;

constexpr std::uint32_t entry(std::uint32_t value, std::uint32_t flags, unsigned extraBits = 0)
{
    return value << 16 | flags | extraBits << 4;
}
inline unsigned codeLength(std::uint32_t e) { return e & 15; }
inline unsigned extraBits(std::uint32_t e) { return (e >> 4) & 15; }
inline unsigned value(std::uint32_t e) { return e >> 16; }

// Room a table needs: the root plus, at worst, one full subtable per symbol.
constexpr std::size_t capacity(unsigned rootBits, unsigned symbols)
{
    return (std::size_t{1} << rootBits) + symbols * (std::size_t{1} << (MaxCodeLength - rootBits));
}

// Builds the table for code lengths `lengths[0..count)` (0 = unused, at
// most 15), where symbol s decodes to symbolEntries[s]. Unused codes decode
// to Invalid. False for an over-subscribed set of lengths.
bool build(std::uint32_t* table, unsigned rootBits, const std::uint8_t* lengths, unsigned count,
           const std::uint32_t* symbolEntries);

} // namespace huffman
} // namespace pakexp
