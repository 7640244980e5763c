#include "pakexp/explode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace pakexp {
namespace {

constexpr unsigned MaxCodeLength = 16;

// A Shannon-Fano code as one flat table indexed by the next maxLength bits
// (least significant first). An entry is symbol << 5 | length; 0 is no code.
struct ShannonFanoTable {
    std::vector<std::uint16_t> entries;
    unsigned maxLength = 0;
};

unsigned reverseBits(unsigned code, unsigned length)
{
    unsigned reversed = 0;
    for (unsigned i = 0; i < length; ++i, code >>= 1)
        reversed = (reversed << 1) | (code & 1);
    return reversed;
}

// Reads a tree: a byte giving the count of bytes that follow, less one;
// each byte holds a bit length less one (low nibble) and how many symbols
// in a row have it, less one (high nibble).
bool readTree(BitReader& bits, unsigned symbols, ShannonFanoTable& table)
{
    std::uint8_t lengths[256];
    unsigned defined = 0;
    const unsigned bytes = bits.read(8) + 1;
    for (unsigned i = 0; i < bytes; ++i) {
        const unsigned byte = bits.read(8);
        const unsigned length = (byte & 15) + 1;
        const unsigned repeat = (byte >> 4) + 1;
        if (defined + repeat > symbols)
            return false;
        std::fill(lengths + defined, lengths + defined + repeat, static_cast<std::uint8_t>(length));
        defined += repeat;
    }
    if (defined != symbols || bits.overrun())
        return false;

    std::uint32_t space = 0;
    unsigned maxLength = 0;
    for (unsigned s = 0; s < symbols; ++s) {
        space += 1u << (MaxCodeLength - lengths[s]);
        maxLength = std::max<unsigned>(maxLength, lengths[s]);
    }
    if (space > (1u << MaxCodeLength))
        return false;

    // Codes are handed out from the longest length to the shortest, each
    // length's symbols in falling order, counting up in 16-bit steps of the
    // length's size.
    std::uint8_t order[256];
    for (unsigned s = 0; s < symbols; ++s)
        order[s] = static_cast<std::uint8_t>(s);
    std::stable_sort(order, order + symbols, [&](std::uint8_t a, std::uint8_t b) { return lengths[a] < lengths[b]; });

    table.maxLength = maxLength;
    table.entries.assign(std::size_t{1} << maxLength, 0);
    std::uint32_t code = 0;
    std::uint32_t increment = 0;
    unsigned lastLength = 0;
    for (unsigned i = symbols; i-- > 0;) {
        const unsigned symbol = order[i];
        const unsigned length = lengths[symbol];
        code += increment;
        if (length != lastLength) {
            lastLength = length;
            increment = 1u << (MaxCodeLength - length);
        }
        const unsigned key = reverseBits((code >> (MaxCodeLength - length)) & ((1u << length) - 1), length);
        for (std::size_t k = key; k < table.entries.size(); k += std::size_t{1} << length)
            table.entries[k] = static_cast<std::uint16_t>(symbol << 5 | length);
    }
    return true;
}

// The next symbol, or -1 for bits that form no code.
int decode(BitReader& bits, const ShannonFanoTable& table)
{
    bits.ensure(table.maxLength);
    const std::uint16_t e = table.entries[bits.peek(table.maxLength)];
    if (e == 0)
        return -1;
    bits.skip(e & 31);
    return e >> 5;
}

} // namespace

Decoded explode(EntryInput& input, OutputSink& output, std::uint64_t size, std::uint16_t flags,
                std::uint8_t* window)
{
    const bool bigDictionary = flags & 2;
    const bool literalTree = flags & 4;
    const unsigned lowDistanceBits = bigDictionary ? 7 : 6;
    const unsigned minimumLength = literalTree ? 3 : 2;

    BitReader bits{input};
    ShannonFanoTable literals, lengths, distances;
    try {
        if ((literalTree && !readTree(bits, 256, literals)) || !readTree(bits, 64, lengths)
            || !readTree(bits, 64, distances))
            return Decoded::Damaged;
    } catch (const std::bad_alloc&) {
        return Decoded::NoMemory;
    }

    // Bytes before the start of the file read as zeros.
    std::memset(window, 0, ExplodeWindowSize);
    constexpr std::size_t Mask = ExplodeWindowSize - 1;
    std::size_t at = 0;
    std::uint64_t produced = 0;
    auto put = [&](std::uint8_t byte) {
        window[at++] = byte;
        ++produced;
        if (at == ExplodeWindowSize) {
            at = 0;
            return output.write(window, ExplodeWindowSize);
        }
        return true;
    };

    while (produced < size) {
        if (bits.overrun())
            return Decoded::Damaged;
        if (bits.read(1)) {
            int literal = literalTree ? decode(bits, literals) : static_cast<int>(bits.read(8));
            if (literal < 0)
                return Decoded::Damaged;
            if (!put(static_cast<std::uint8_t>(literal)))
                return Decoded::WriteFailed;
            continue;
        }
        const unsigned low = bits.read(lowDistanceBits);
        const int high = decode(bits, distances);
        int length = decode(bits, lengths);
        if (high < 0 || length < 0)
            return Decoded::Damaged;
        if (length == 63)
            length += static_cast<int>(bits.read(8));
        length += static_cast<int>(minimumLength);
        const std::size_t distance = ((static_cast<std::size_t>(high) << lowDistanceBits) | low) + 1;
        for (int i = 0; i < length && produced < size; ++i) {
            const std::uint8_t byte = window[(at - distance) & Mask];
            if (!put(byte))
                return Decoded::WriteFailed;
        }
    }
    if (bits.overrun())
        return Decoded::Damaged;
    if (at && !output.write(window, at))
        return Decoded::WriteFailed;
    return Decoded::Complete;
}

} // namespace pakexp
