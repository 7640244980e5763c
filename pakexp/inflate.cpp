#include "pakexp/inflate.h"

#include "pakexp/huffman_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace pakexp {
namespace {

constexpr std::size_t History = 32768;     // farthest distance back
constexpr std::size_t FlushSize = 16384;   // output handed on at a time
constexpr std::size_t Span = 256 * 1024;   // decoded between window slides
constexpr std::size_t MaxMatch = 258;
constexpr std::size_t CopySlack = 16;      // word copies may run this far ahead

constexpr unsigned LitLenRootBits = 11;
constexpr unsigned DistRootBits = 8;
constexpr unsigned CodeLenRootBits = 7;
constexpr unsigned LitLenSymbols = 288;
constexpr unsigned DistSymbols = 32;
constexpr unsigned CodeLenSymbols = 19;

using namespace huffman;

constexpr std::array<std::uint32_t, LitLenSymbols> makeLitLenEntries()
{
    constexpr std::uint16_t base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<std::uint32_t, LitLenSymbols> t{};
    for (unsigned s = 0; s < 256; ++s)
        t[s] = entry(s, Literal);
    t[256] = entry(0, EndOfBlock);
    for (unsigned s = 257; s < 286; ++s)
        t[s] = entry(base[s - 257], 0, extra[s - 257]);
    t[286] = t[287] = entry(0, Invalid);
    return t;
}

constexpr std::array<std::uint32_t, DistSymbols> makeDistEntries()
{
    std::array<std::uint32_t, DistSymbols> t{};
    std::uint32_t base = 1;
    for (unsigned s = 0; s < 30; ++s) {
        unsigned extra = s < 4 ? 0 : s / 2 - 1;
        t[s] = entry(base, 0, extra);
        base += 1u << extra;
    }
    t[30] = t[31] = entry(0, Invalid);
    return t;
}

constexpr std::array<std::uint32_t, CodeLenSymbols> makeCodeLenEntries()
{
    std::array<std::uint32_t, CodeLenSymbols> t{};
    for (unsigned s = 0; s < CodeLenSymbols; ++s)
        t[s] = entry(s, 0);
    return t;
}

constexpr auto litLenEntries = makeLitLenEntries();
constexpr auto distEntries = makeDistEntries();
constexpr auto codeLenEntries = makeCodeLenEntries();

inline std::uint64_t load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t lowBits(std::uint64_t v, unsigned n) { return v & ((std::uint64_t{1} << n) - 1); }

struct Inflater {
    EntryInput& input;
    OutputSink& output;

    // Bit buffer, least significant bit next. After a fast refill the bits
    // above `count` repeat the bytes at `pos`, so refilling again is harmless.
    std::uint64_t bits = 0;
    unsigned count = 0;
    unsigned padding = 0; // zero bytes supplied beyond the end of the data
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;

    std::uint8_t* window;      // History + Span, then slack
    std::uint8_t* out;         // next byte to decode
    std::uint8_t* flushed;     // start of what is not handed on yet
    std::uint8_t* historyStart;
    std::uint8_t* outLimit;
    bool writeFailed = false;

    std::uint32_t litLen[capacity(LitLenRootBits, LitLenSymbols)];
    std::uint32_t dist[capacity(DistRootBits, DistSymbols)];
    std::uint32_t codeLen[capacity(CodeLenRootBits, CodeLenSymbols)];

    Inflater(EntryInput& in, OutputSink& sink, std::uint8_t* buffer)
        : input{in}
        , output{sink}
        , window{buffer}
        , out{buffer}
        , flushed{buffer}
        , historyStart{buffer}
        , outLimit{buffer + FlushSize}
    {
    }

    std::uint8_t* windowEnd() const { return window + History + Span; }

    // Guarantees at least 56 bits unless the data has ended; false once the
    // stream has asked for far more than there is.
    bool refill()
    {
        if (end - pos >= 8) [[likely]] {
            bits |= load64(pos) << count;
            pos += (63 - count) >> 3;
            count |= 56;
            return true;
        }
        return refillSlowly();
    }

    bool refillSlowly()
    {
        while (count <= 56) {
            if (pos == end) {
                if (!input.fill(pos, end)) {
                    if (++padding > 8)
                        return false;
                    count += 8;
                    continue;
                }
                if (end - pos >= 8)
                    return refill();
            }
            bits |= std::uint64_t{*pos++} << count;
            count += 8;
        }
        return true;
    }

    void consume(unsigned n)
    {
        bits >>= n;
        count -= n;
    }

    unsigned realBits() const { return count > padding * 8 ? count - padding * 8 : 0; }
    bool consumedPadding() const { return padding * 8 > count; }

    std::uint32_t decode(const std::uint32_t* table, unsigned rootBits)
    {
        std::uint32_t e = table[lowBits(bits, rootBits)];
        if (e & Subtable) [[unlikely]] {
            consume(codeLength(e));
            e = table[value(e) + lowBits(bits, extraBits(e))];
        }
        consume(codeLength(e));
        return e;
    }

    // Hands on the pending output and, when the window is used up, moves
    // the last History bytes to its front.
    bool makeRoom()
    {
        if (out - flushed >= static_cast<std::ptrdiff_t>(FlushSize) || out >= windowEnd()) {
            if (!output.write(flushed, static_cast<std::size_t>(out - flushed)))
                return false;
            flushed = out;
        }
        if (out >= windowEnd()) {
            std::memmove(window, out - History, History);
            out = flushed = window + History;
            historyStart = window;
        }
        outLimit = std::min(flushed + FlushSize, windowEnd());
        return true;
    }

    bool finish() { return output.write(flushed, static_cast<std::size_t>(out - flushed)); }

    Decoded run();
    Decoded storedBlock();
    bool readDynamicTables();
    void useFixedTables();
    Decoded huffmanBlock();
};

Decoded Inflater::run()
{
    for (;;) {
        if (!refill())
            return Decoded::Damaged;
        const bool last = bits & 1;
        const unsigned type = (bits >> 1) & 3;
        consume(3);
        Decoded result;
        if (type == 0) {
            result = storedBlock();
        } else if (type == 1) {
            useFixedTables();
            result = huffmanBlock();
        } else if (type == 2) {
            result = readDynamicTables() ? huffmanBlock() : Decoded::Damaged;
        } else {
            result = Decoded::Damaged;
        }
        if (result != Decoded::Complete)
            return result;
        if (consumedPadding())
            return Decoded::Damaged;
        if (last)
            return finish() ? Decoded::Complete : Decoded::WriteFailed;
    }
}

Decoded Inflater::storedBlock()
{
    consume(count & 7);
    if (!refill() || realBits() < 32)
        return Decoded::Damaged;
    unsigned length = bits & 0xFFFF;
    const unsigned check = (bits >> 16) & 0xFFFF;
    consume(32);
    if (length != (~check & 0xFFFF))
        return Decoded::Damaged;

    // First the whole bytes still in the bit buffer, then straight from the input.
    while (length && count) {
        if (realBits() < 8)
            return Decoded::Damaged;
        if (out >= outLimit && !makeRoom())
            return Decoded::WriteFailed;
        *out++ = static_cast<std::uint8_t>(bits);
        consume(8);
        --length;
    }
    if (count == 0)
        bits = 0;
    while (length) {
        if (pos == end && !input.fill(pos, end))
            return Decoded::Damaged;
        if (out >= outLimit && !makeRoom())
            return Decoded::WriteFailed;
        const std::size_t n = std::min<std::size_t>({length, static_cast<std::size_t>(end - pos),
                                                     static_cast<std::size_t>(outLimit - out)});
        std::memcpy(out, pos, n);
        out += n;
        pos += n;
        length -= static_cast<unsigned>(n);
    }
    return Decoded::Complete;
}

void Inflater::useFixedTables()
{
    std::uint8_t lengths[LitLenSymbols + DistSymbols];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    std::fill(lengths + 288, lengths + 320, 5);
    build(litLen, LitLenRootBits, lengths, LitLenSymbols, litLenEntries.data());
    build(dist, DistRootBits, lengths + LitLenSymbols, DistSymbols, distEntries.data());
}

bool Inflater::readDynamicTables()
{
    if (!refill())
        return false;
    const unsigned litLenCount = (bits & 31) + 257;
    const unsigned distCount = ((bits >> 5) & 31) + 1;
    const unsigned codeLenCount = ((bits >> 10) & 15) + 4;
    consume(14);
    if (litLenCount > 286 || distCount > 30)
        return false;

    static constexpr std::uint8_t order[CodeLenSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::uint8_t codeLenLengths[CodeLenSymbols] = {};
    for (unsigned i = 0; i < codeLenCount; ++i) {
        if (!refill())
            return false;
        codeLenLengths[order[i]] = bits & 7;
        consume(3);
    }
    if (!build(codeLen, CodeLenRootBits, codeLenLengths, CodeLenSymbols, codeLenEntries.data()))
        return false;

    std::uint8_t lengths[LitLenSymbols + DistSymbols] = {};
    const unsigned total = litLenCount + distCount;
    for (unsigned i = 0; i < total;) {
        if (!refill())
            return false;
        const std::uint32_t e = decode(codeLen, CodeLenRootBits);
        if (e & Invalid)
            return false;
        const unsigned symbol = value(e);
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        unsigned repeat;
        std::uint8_t fill = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            fill = lengths[i - 1];
            repeat = 3 + static_cast<unsigned>(lowBits(bits, 2));
            consume(2);
        } else if (symbol == 17) {
            repeat = 3 + static_cast<unsigned>(lowBits(bits, 3));
            consume(3);
        } else {
            repeat = 11 + static_cast<unsigned>(lowBits(bits, 7));
            consume(7);
        }
        if (i + repeat > total)
            return false;
        std::fill(lengths + i, lengths + i + repeat, fill);
        i += repeat;
    }
    if (consumedPadding())
        return false;
    // The two codes follow each other in one sequence of lengths.
    std::uint8_t distLengths[DistSymbols] = {};
    std::copy(lengths + litLenCount, lengths + total, distLengths);
    return build(litLen, LitLenRootBits, lengths, litLenCount, litLenEntries.data())
        && build(dist, DistRootBits, distLengths, DistSymbols, distEntries.data());
}

Decoded Inflater::huffmanBlock()
{
    for (;;) {
        if (out >= outLimit && !makeRoom())
            return Decoded::WriteFailed;
        if (!refill())
            return Decoded::Damaged;

        std::uint32_t e = decode(litLen, LitLenRootBits);
        if (e & Literal) [[likely]] {
            *out++ = static_cast<std::uint8_t>(value(e));
            // A second literal often fits in the bits already loaded.
            if (count >= MaxCodeLength) {
                std::uint32_t next = litLen[lowBits(bits, LitLenRootBits)];
                if ((next & Literal) && out < outLimit) {
                    consume(codeLength(next));
                    *out++ = static_cast<std::uint8_t>(value(next));
                }
            }
            continue;
        }
        if (e & (EndOfBlock | Invalid)) [[unlikely]]
            return (e & Invalid) ? Decoded::Damaged : Decoded::Complete;

        // At least 56 bits were loaded; a length with its extra bits and a
        // distance with its extra bits take at most 48.
        const std::size_t length = value(e) + lowBits(bits, extraBits(e));
        consume(extraBits(e));
        e = decode(dist, DistRootBits);
        if (e & Invalid) [[unlikely]]
            return Decoded::Damaged;
        const std::size_t distance = value(e) + lowBits(bits, extraBits(e));
        consume(extraBits(e));
        if (distance > static_cast<std::size_t>(out - historyStart)) [[unlikely]]
            return Decoded::Damaged;

        const std::uint8_t* from = out - distance;
        std::uint8_t* to = out;
        out += length;
        if (distance >= 8) {
            // Forward word copies; each word reads only bytes already written.
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < out);
        } else if (distance == 1) {
            std::memset(to, *from, length);
        } else {
            while (to < out)
                *to++ = *from++;
        }
    }
}

} // namespace

Decoded inflate(EntryInput& input, OutputSink& output)
{
    std::unique_ptr<std::uint8_t[]> buffer{new (std::nothrow) std::uint8_t[History + Span + MaxMatch + CopySlack]};
    if (!buffer)
        return Decoded::NoMemory;
    std::unique_ptr<Inflater> inflater{new (std::nothrow) Inflater{input, output, buffer.get()}};
    if (!inflater)
        return Decoded::NoMemory;
    Decoded result = inflater->run();
    if (result == Decoded::Complete && input.readFailed())
        return Decoded::Damaged;
    return result;
}

} // namespace pakexp
