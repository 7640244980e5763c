#include "pakexp/huffman_table.h"

#include <algorithm>
#include <array>

namespace pakexp::huffman {
namespace {

// A table is built for every block, so reversing goes a byte at a time.
constexpr std::array<std::uint8_t, 256> makeReversedBytes()
{
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            t[b] |= static_cast<std::uint8_t>(((b >> i) & 1) << (7 - i));
    return t;
}
constexpr auto reversedBytes = makeReversedBytes();
static_assert(MaxCodeLength <= 16);

unsigned reverseBits(unsigned code, unsigned length)
{
    const unsigned reversed16 =
        static_cast<unsigned>(reversedBytes[code & 0xFF]) << 8 | reversedBytes[(code >> 8) & 0xFF];
    return reversed16 >> (16 - length);
}

} // namespace

bool build(std::uint32_t* table, unsigned rootBits, const std::uint8_t* lengths, unsigned count,
           const std::uint32_t* symbolEntries)
{
    unsigned perLength[MaxCodeLength + 1] = {};
    for (unsigned s = 0; s < count; ++s)
        ++perLength[lengths[s]];
    perLength[0] = 0;

    int left = 1;
    for (unsigned len = 1; len <= MaxCodeLength; ++len) {
        left = (left << 1) - static_cast<int>(perLength[len]);
        if (left < 0)
            return false;
    }

    // Symbols in canonical order: by code length, then by value.
    unsigned start[MaxCodeLength + 2] = {};
    for (unsigned len = 1; len <= MaxCodeLength; ++len)
        start[len + 1] = start[len] + perLength[len];
    std::uint16_t sorted[320];
    for (unsigned s = 0; s < count; ++s)
        if (lengths[s])
            sorted[start[lengths[s]]++] = static_cast<std::uint16_t>(s);

    const unsigned rootSize = 1u << rootBits;
    const std::uint32_t invalid = entry(0, Invalid);
    // A complete code writes every root entry; only gaps need filling.
    if (left != 0)
        std::fill(table, table + rootSize, invalid);

    unsigned remaining[MaxCodeLength + 1];
    std::copy(perLength, perLength + MaxCodeLength + 1, remaining);
    std::size_t nextSubtable = rootSize;
    unsigned currentPrefix = rootSize; // none yet
    unsigned subStart = 0;
    unsigned subBits = 0;
    unsigned code = 0; // canonical code, most significant bit first
    unsigned index = 0;

    for (unsigned len = 1; len <= MaxCodeLength; ++len, code <<= 1) {
        for (unsigned k = 0; k < perLength[len]; ++k, ++code, --remaining[len]) {
            const std::uint32_t e = symbolEntries[sorted[index++]];
            const unsigned reversed = reverseBits(code, len);
            if (len <= rootBits) {
                for (unsigned i = reversed; i < rootSize; i += 1u << len)
                    table[i] = withCodeLength(e, len);
                continue;
            }
            const unsigned prefix = reversed & (rootSize - 1);
            if (prefix != currentPrefix) {
                // Just big enough for the codes left that share this prefix.
                subBits = len - rootBits;
                int space = 1 << subBits;
                while (rootBits + subBits < MaxCodeLength) {
                    space -= static_cast<int>(remaining[rootBits + subBits]);
                    if (space <= 0)
                        break;
                    ++subBits;
                    space <<= 1;
                }
                subStart = static_cast<unsigned>(nextSubtable);
                nextSubtable += std::size_t{1} << subBits;
                std::fill(table + subStart, table + nextSubtable, invalid);
                table[prefix] = entry(subStart, Subtable, rootBits) | subBits << 8;
                currentPrefix = prefix;
            }
            const unsigned subLength = len - rootBits;
            if (subLength > subBits)
                return false;
            for (unsigned i = reversed >> rootBits; i < (1u << subBits); i += 1u << subLength)
                table[subStart + i] = withCodeLength(e, subLength);
        }
    }
    return true;
}

} // namespace pakexp::huffman
