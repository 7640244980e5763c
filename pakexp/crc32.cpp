#include "pakexp/crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Every byte extracted passes through here, so the checksum must cost far
// less than decoding. Tables of eight slices take about a cycle a byte; on
// x86 processors with carry-less multiplication, long pieces are instead
// folded 64 bytes at a time in four 128-bit lanes, which is several times
// faster, and only the last 16-byte remainder and the tail go through the
// tables.

namespace pakexp {
namespace {

// Eight tables: table 0 is the usual byte-at-a-time table; table k advances
// a byte that sits k positions further ahead, so eight bytes fold at once.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr std::uint32_t ReflectedPolynomial = 0xEDB88320u;

constexpr Tables makeTables()
{
    Tables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? ReflectedPolynomial ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (std::size_t n = 0; n < 256; ++n)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

constexpr Tables tables = makeTables();

// Advances the CRC register (already complemented) over the bytes.
std::uint32_t sliced(std::uint32_t c, const std::uint8_t* data, std::size_t size)
{
    while (size >= 8) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, data, 4);
        std::memcpy(&hi, data + 4, 4);
        lo ^= c;
        c = tables[7][lo & 0xFF] ^ tables[6][(lo >> 8) & 0xFF] ^ tables[5][(lo >> 16) & 0xFF]
            ^ tables[4][lo >> 24] ^ tables[3][hi & 0xFF] ^ tables[2][(hi >> 8) & 0xFF]
            ^ tables[1][(hi >> 16) & 0xFF] ^ tables[0][hi >> 24];
        data += 8;
        size -= 8;
    }
    while (size--)
        c = tables[0][(c ^ *data++) & 0xFF] ^ (c >> 8);
    return c;
}

#if defined(__x86_64__)

// Folding. A 16-byte block read little-endian is a polynomial of degree
// below 128 whose first bit is its highest term: its low half L holds
// x^127..x^64, its high half H x^63..x^0. Moving the block D bits further
// from the end multiplies it by x^D, and modulo the CRC polynomial P
//   L * x^(D+64) + H * x^D  ==  L * x * (x^(D+63) mod P) + H * x * (x^(D-1) mod P),
// two 64 x 33-bit carry-less products that fit again in 128 bits. In this
// bit order a product lands one place short, hence the factor x, and a
// factor's term x^k sits at bit 64 - k.
constexpr std::uint32_t NormalPolynomial = 0x04C11DB7u; // P without x^32

constexpr std::uint32_t powerModP(unsigned n)
{
    std::uint32_t r = 1;
    for (unsigned i = 0; i < n; ++i)
        r = (r & 0x80000000u) ? (r << 1) ^ NormalPolynomial : r << 1;
    return r;
}

constexpr std::uint64_t foldFactor(unsigned n)
{
    const std::uint32_t r = powerModP(n);
    std::uint64_t k = 0;
    for (unsigned d = 0; d < 32; ++d)
        if ((r >> d) & 1)
            k |= std::uint64_t{1} << (63 - d);
    return k;
}

constexpr unsigned BlockBits = 128;
constexpr std::size_t BlockBytes = BlockBits / 8;
constexpr unsigned Lanes = 4;
constexpr std::size_t StrideBytes = Lanes * BlockBytes;

struct FoldFactors {
    std::uint64_t low;
    std::uint64_t high;
};
constexpr FoldFactors foldFactors(unsigned distanceBits)
{
    return {foldFactor(distanceBits + 63), foldFactor(distanceBits - 1)};
}
constexpr FoldFactors acrossStride = foldFactors(Lanes * BlockBits);
constexpr FoldFactors acrossBlock = foldFactors(BlockBits);
// A factor's terms stay within bits 32..63: the products fit in 128 bits.
static_assert(((acrossStride.low | acrossStride.high | acrossBlock.low | acrossBlock.high) & 0xFFFFFFFFu) == 0,
              "fold factors are 33-bit polynomials placed at the top of a word");

__attribute__((target("pclmul"))) inline __m128i fold(__m128i x, __m128i factors)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, factors, 0x00), _mm_clmulepi64_si128(x, factors, 0x11));
}

__attribute__((target("pclmul"))) inline __m128i load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Needs at least StrideBytes. Starting the register at c is the same as
// adding c to the first four bytes and starting at zero.
__attribute__((target("pclmul"))) std::uint32_t folded(std::uint32_t c, const std::uint8_t* data, std::size_t size)
{
    const __m128i stride =
        _mm_set_epi64x(static_cast<long long>(acrossStride.high), static_cast<long long>(acrossStride.low));
    const __m128i block =
        _mm_set_epi64x(static_cast<long long>(acrossBlock.high), static_cast<long long>(acrossBlock.low));
    __m128i lane0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i lane1 = load(data + BlockBytes);
    __m128i lane2 = load(data + 2 * BlockBytes);
    __m128i lane3 = load(data + 3 * BlockBytes);
    data += StrideBytes;
    size -= StrideBytes;
    while (size >= StrideBytes) {
        lane0 = _mm_xor_si128(fold(lane0, stride), load(data));
        lane1 = _mm_xor_si128(fold(lane1, stride), load(data + BlockBytes));
        lane2 = _mm_xor_si128(fold(lane2, stride), load(data + 2 * BlockBytes));
        lane3 = _mm_xor_si128(fold(lane3, stride), load(data + 3 * BlockBytes));
        data += StrideBytes;
        size -= StrideBytes;
    }
    __m128i x = _mm_xor_si128(fold(lane0, block), lane1);
    x = _mm_xor_si128(fold(x, block), lane2);
    x = _mm_xor_si128(fold(x, block), lane3);
    while (size >= BlockBytes) {
        x = _mm_xor_si128(fold(x, block), load(data));
        data += BlockBytes;
        size -= BlockBytes;
    }
    // What is left is congruent to everything read so far.
    std::uint8_t remainder[BlockBytes];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(remainder), x);
    return sliced(sliced(0, remainder, BlockBytes), data, size);
}

bool canFold()
{
    static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports("pclmul"));
    return supported;
}

#endif

} // namespace

std::uint32_t crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
#if defined(__x86_64__)
    if (size >= StrideBytes && canFold())
        return ~folded(~crc, data, size);
#endif
    return ~sliced(~crc, data, size);
}

} // namespace pakexp
