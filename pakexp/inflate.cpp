#include "pakexp/inflate.h"

#include "pakexp/huffman_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

// Extraction runs at the speed of this loop, so it is built for speed:
// - one table lookup gives a literal, or a length or distance with its
//   extra bits counted in, so a match costs two lookups and two shifts;
// - the bit buffer is refilled a whole word at a time without a branch,
//   and compile-time checks prove each refill covers what is taken before
//   the next one;
// - while the input buffer holds enough bytes for two refills and the
//   output piece has room, a fast loop on local copies of the state runs
//   without any other check; the last bytes of an entry go one careful
//   step at a time;
// - matches are copied in 16- or 8-byte words, short periods by
//   repeating a word, into slack kept behind the window.
// The window is a sliding buffer of History plus Span bytes, moved only
// once per Span, and output leaves it in FlushSize pieces.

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

inline std::uint64_t lowBits(std::uint64_t v, unsigned n)
{
    return v & ((std::uint64_t{1} << n) - 1);
}

// Bits of the stream, least significant bit next. A refill from eight
// readable bytes leaves at least RefillBits and the bits above `count`
// repeating the bytes at the new read position, so refilling again before
// they are used changes nothing.
constexpr unsigned RefillBits = 56;

struct BitBuffer {
    std::uint64_t word = 0;
    unsigned count = 0;

    unsigned peek(unsigned n) const { return static_cast<unsigned>(lowBits(word, n)); }
    void consume(unsigned n)
    {
        word >>= n;
        count -= n;
    }
    void refill(const std::uint8_t*& in)
    {
        word |= load64(in) << count;
        in += (63 - count) >> 3;
        count |= RefillBits;
    }
};

// The entry for the next code, following a subtable link (and taking the
// root bits) when the code is longer than the root.
inline std::uint32_t resolve(BitBuffer& b, const std::uint32_t* table, std::uint32_t e)
{
    if (e & Subtable) [[unlikely]] {
        b.consume(totalBits(e));
        e = table[value(e) + b.peek(indexBits(e))];
    }
    return e;
}

inline std::uint32_t lookup(BitBuffer& b, const std::uint32_t* table, unsigned rootBits)
{
    return resolve(b, table, table[b.peek(rootBits)]);
}

// A length or distance: the base plus the extra bits, taken with the code.
inline unsigned take(BitBuffer& b, std::uint32_t e)
{
    const unsigned v = value(e) + (b.peek(totalBits(e)) >> codeLength(e));
    b.consume(totalBits(e));
    return v;
}

// Most literals are short: this many fit in one refill, and a length and
// distance with all their extra bits fit in another.
constexpr unsigned LiteralsPerRefill = 3;
constexpr unsigned MaxLengthExtraBits = 5;
static_assert(LiteralsPerRefill * MaxCodeLength <= RefillBits);
static_assert(2 * MaxCodeLength + MaxLengthExtraBits + MaxExtraBits <= RefillBits);

// The fast loop refills twice per symbol at most, each time reading eight
// bytes and moving at most seven.
constexpr std::ptrdiff_t FastInputMargin = 16;
static_assert(FastInputMargin >= 7 + 8);

// Copies `length` (at least 3) bytes from `distance` back in whole words.
// Each word reads only bytes already written; the last may write up to
// CopySlack - 1 bytes past the match.
inline void copyMatch(std::uint8_t* to, std::size_t distance, std::size_t length)
{
    const std::uint8_t* from = to - distance;
    std::uint8_t* const end = to + length;
    if (distance >= 16) {
        do {
            std::memcpy(to, from, 16);
            to += 16;
            from += 16;
        } while (to < end);
    } else if (distance >= 8) {
        do {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
        } while (to < end);
    } else if (distance == 1) {
        const std::uint64_t run = from[0] * 0x0101010101010101u;
        do {
            std::memcpy(to, &run, 8);
            to += 8;
        } while (to < end);
    } else {
        // A short period: the first eight bytes one by one, then that word
        // again at each multiple of the period that fits in a word.
        for (unsigned i = 0; i < 8; ++i)
            to[i] = from[i];
        const std::uint64_t pattern = load64(to);
        const std::size_t step = 8 - 8 % distance;
        for (to += step; to < end; to += step)
            std::memcpy(to, &pattern, 8);
    }
}
static_assert(CopySlack >= 16);

// How far past the output limit one step may write: a run of literals,
// then a whole match with its last word.
constexpr std::size_t Overshoot = LiteralsPerRefill + MaxMatch + CopySlack;

enum class Step { Running, EndOfBlock, Damaged, WriteFailed };

struct Inflater {
    EntryInput& input;
    OutputSink& output;

    BitBuffer bits;
    unsigned padding = 0; // zero bytes supplied beyond the end of the data
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;

    std::uint8_t* window;  // History + Span, then Overshoot
    std::uint8_t* out;     // next byte to decode
    std::uint8_t* flushed; // start of what is not handed on yet
    std::uint8_t* historyStart;
    std::uint8_t* outLimit;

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

    // Guarantees at least RefillBits unless the data has ended; false once
    // the stream has asked for far more than there is.
    bool refill()
    {
        if (end - pos >= 8) [[likely]] {
            bits.refill(pos);
            return true;
        }
        return refillSlowly();
    }

    bool refillSlowly()
    {
        while (bits.count <= RefillBits) {
            if (pos == end) {
                if (!input.fill(pos, end)) {
                    if (++padding > 8)
                        return false;
                    bits.count += 8;
                    continue;
                }
                if (end - pos >= 8)
                    return refill();
            }
            bits.word |= std::uint64_t{*pos++} << bits.count;
            bits.count += 8;
        }
        return true;
    }

    void consume(unsigned n) { bits.consume(n); }

    unsigned realBits() const { return bits.count > padding * 8 ? bits.count - padding * 8 : 0; }
    bool consumedPadding() const { return padding * 8 > bits.count; }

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
    Step fastSymbols();
    Step carefulSymbol();
};

Decoded Inflater::run()
{
    for (;;) {
        if (!refill())
            return Decoded::Damaged;
        const bool last = bits.word & 1;
        const unsigned type = (bits.word >> 1) & 3;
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
    consume(bits.count & 7);
    if (!refill() || realBits() < 32)
        return Decoded::Damaged;
    unsigned length = bits.word & 0xFFFF;
    const unsigned check = (bits.word >> 16) & 0xFFFF;
    consume(32);
    if (length != (~check & 0xFFFF))
        return Decoded::Damaged;

    // First the whole bytes still in the bit buffer, then straight from the input.
    while (length && bits.count) {
        if (realBits() < 8)
            return Decoded::Damaged;
        if (out >= outLimit && !makeRoom())
            return Decoded::WriteFailed;
        *out++ = static_cast<std::uint8_t>(bits.word);
        consume(8);
        --length;
    }
    if (bits.count == 0)
        bits.word = 0;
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
    const unsigned litLenCount = (bits.word & 31) + 257;
    const unsigned distCount = ((bits.word >> 5) & 31) + 1;
    const unsigned codeLenCount = ((bits.word >> 10) & 15) + 4;
    consume(14);
    if (litLenCount > 286 || distCount > 30)
        return false;

    static constexpr std::uint8_t order[CodeLenSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::uint8_t codeLenLengths[CodeLenSymbols] = {};
    for (unsigned i = 0; i < codeLenCount; ++i) {
        if (!refill())
            return false;
        codeLenLengths[order[i]] = bits.word & 7;
        consume(3);
    }
    if (!build(codeLen, CodeLenRootBits, codeLenLengths, CodeLenSymbols, codeLenEntries.data()))
        return false;

    std::uint8_t lengths[LitLenSymbols + DistSymbols] = {};
    const unsigned total = litLenCount + distCount;
    for (unsigned i = 0; i < total;) {
        if (!refill())
            return false;
        const std::uint32_t e = lookup(bits, codeLen, CodeLenRootBits);
        if (e & Invalid)
            return false;
        consume(totalBits(e));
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
            repeat = 3 + static_cast<unsigned>(bits.peek(2));
            consume(2);
        } else if (symbol == 17) {
            repeat = 3 + static_cast<unsigned>(bits.peek(3));
            consume(3);
        } else {
            repeat = 11 + static_cast<unsigned>(bits.peek(7));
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
        if (end - pos < FastInputMargin)
            input.fill(pos, end); // false at the end of the data: the careful steps take that
        const Step step = end - pos >= FastInputMargin ? fastSymbols() : carefulSymbol();
        if (step == Step::EndOfBlock)
            return Decoded::Complete;
        if (step == Step::Damaged)
            return Decoded::Damaged;
        if (step == Step::WriteFailed)
            return Decoded::WriteFailed;
    }
}

// Decodes while there is room for a match in the output piece and enough
// input for two refills, with no other checks. The state lives in locals:
// written through a byte pointer, members would be reloaded after every
// byte stored.
Step Inflater::fastSymbols()
{
    BitBuffer b = bits;
    const std::uint8_t* in = pos;
    std::uint8_t* o = out;
    const std::uint8_t* const inLast = end - FastInputMargin;
    std::uint8_t* const oLimit = outLimit;
    const std::uint8_t* const oldest = historyStart;
    const std::uint32_t* const lengths = litLen;
    const std::uint32_t* const distances = dist;
    Step step = Step::Running;

    // The entry for the next code is looked up as soon as its bits are
    // there, so the lookup overlaps the copy before it.
    b.refill(in);
    std::uint32_t e = lengths[b.peek(LitLenRootBits)];
    while (in <= inLast && o < oLimit) {
        if (e & Literal) {
            unsigned literals = 0;
            do {
                b.consume(totalBits(e));
                *o++ = static_cast<std::uint8_t>(value(e));
                e = lengths[b.peek(LitLenRootBits)];
            } while ((e & Literal) && ++literals < LiteralsPerRefill);
            b.refill(in);
            if (e & Literal) {
                e = lengths[b.peek(LitLenRootBits)];
                continue;
            }
        }
        e = resolve(b, lengths, e);
        if (e & Literal) {
            b.consume(totalBits(e));
            *o++ = static_cast<std::uint8_t>(value(e));
            b.refill(in);
            e = lengths[b.peek(LitLenRootBits)];
            continue;
        }
        if (e & (EndOfBlock | Invalid)) [[unlikely]] {
            b.consume(totalBits(e));
            step = (e & Invalid) ? Step::Damaged : Step::EndOfBlock;
            break;
        }
        const std::size_t length = take(b, e);
        e = lookup(b, distances, DistRootBits);
        if (e & Invalid) [[unlikely]] {
            step = Step::Damaged;
            break;
        }
        const std::size_t distance = take(b, e);
        if (distance > static_cast<std::size_t>(o - oldest)) [[unlikely]] {
            step = Step::Damaged;
            break;
        }
        b.refill(in);
        e = lengths[b.peek(LitLenRootBits)];
        copyMatch(o, distance, length);
        o += length;
    }
    bits = b;
    pos = in;
    out = o;
    return step;
}

// One symbol with every check, for the last bytes of the data.
Step Inflater::carefulSymbol()
{
    if (!refill())
        return Step::Damaged;
    std::uint32_t e = lookup(bits, litLen, LitLenRootBits);
    if (e & (EndOfBlock | Invalid)) {
        consume(totalBits(e));
        return (e & Invalid) ? Step::Damaged : Step::EndOfBlock;
    }
    if (e & Literal) {
        consume(totalBits(e));
        *out++ = static_cast<std::uint8_t>(value(e));
        return Step::Running;
    }
    // At least RefillBits were loaded, enough for a length and a distance
    // with all their extra bits.
    const std::size_t length = take(bits, e);
    e = lookup(bits, dist, DistRootBits);
    if (e & Invalid)
        return Step::Damaged;
    const std::size_t distance = take(bits, e);
    if (distance > static_cast<std::size_t>(out - historyStart))
        return Step::Damaged;
    copyMatch(out, distance, length);
    out += length;
    return Step::Running;
}

} // namespace

Decoded inflate(EntryInput& input, OutputSink& output)
{
    std::unique_ptr<std::uint8_t[]> buffer{new (std::nothrow) std::uint8_t[History + Span + Overshoot]};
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
