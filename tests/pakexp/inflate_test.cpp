// The edges of the inflater's fast paths: matches copied in words at every
// short period, runs of the longest match at distance 1, the farthest
// distance right after the window moves, codes longer than the table's
// root, and streams too short for the fast loop at all. Each stream is
// written by a small fixed-Huffman encoder (or zlib) and zlib's own
// inflate confirms what it holds before ours is compared with it.

#include "pakexp/pakexp.h"
#include "tests/pakexp/bit_writer.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::writeFile;

// A literal (distance 0) or a match.
struct Token {
    unsigned length;
    unsigned distance;
    char literal = 0;
};

Token literal(char c)
{
    return {1, 0, c};
}
Token match(unsigned length, unsigned distance)
{
    return {length, distance};
}

// Huffman codes go out first bit first, the bit writer least significant first.
void putCode(BitWriter& bits, unsigned code, unsigned length)
{
    while (length--)
        bits.put((code >> length) & 1, 1);
}

void putFixedSymbol(BitWriter& bits, unsigned symbol)
{
    if (symbol < 144)
        putCode(bits, 0x30 + symbol, 8);
    else if (symbol < 256)
        putCode(bits, 0x190 + symbol - 144, 9);
    else if (symbol < 280)
        putCode(bits, symbol - 256, 7);
    else
        putCode(bits, 0xC0 + symbol - 280, 8);
}

// Symbol, extra bits and their value for a base-plus-extra table.
struct Coded {
    unsigned symbol, extraBits, extra;
};

Coded codeLength(unsigned length)
{
    if (length == 258)
        return {285, 0, 0};
    unsigned base = 3;
    for (unsigned s = 0; s < 28; ++s) {
        const unsigned extraBits = s < 8 ? 0 : s / 4 - 1;
        if (length < base + (1u << extraBits))
            return {257 + s, extraBits, length - base};
        base += 1u << extraBits;
    }
    throw std::logic_error("length");
}

Coded codeDistance(unsigned distance)
{
    unsigned base = 1;
    for (unsigned s = 0; s < 30; ++s) {
        const unsigned extraBits = s < 4 ? 0 : s / 2 - 1;
        if (distance < base + (1u << extraBits))
            return {s, extraBits, distance - base};
        base += 1u << extraBits;
    }
    throw std::logic_error("distance");
}

// One final block with the fixed codes.
std::string fixedHuffman(const std::vector<Token>& tokens)
{
    BitWriter bits;
    bits.put(1, 1);
    bits.put(1, 2);
    for (const Token& t : tokens) {
        if (t.distance == 0) {
            putFixedSymbol(bits, static_cast<std::uint8_t>(t.literal));
            continue;
        }
        const Coded l = codeLength(t.length);
        putFixedSymbol(bits, l.symbol);
        bits.put(l.extra, l.extraBits);
        const Coded d = codeDistance(t.distance);
        putCode(bits, d.symbol, 5);
        bits.put(d.extra, d.extraBits);
    }
    putFixedSymbol(bits, 256);
    return bits.take();
}

std::string zlibInflate(const std::string& raw)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        throw std::runtime_error("inflateInit2");
    std::string out;
    char piece[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = static_cast<uInt>(raw.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(piece, sizeof piece - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::runtime_error("zlib rejects the stream");
    return out;
}

std::vector<Token> literals(const std::string& text)
{
    std::vector<Token> tokens;
    for (char c : text)
        tokens.push_back(literal(c));
    return tokens;
}

// Enough output for several window moves and many output pieces.
constexpr std::size_t Plenty = 700000;

std::vector<Token> longestRuns()
{
    std::vector<Token> tokens{literal('a')};
    for (std::size_t size = 1; size < Plenty; size += 258)
        tokens.push_back(match(258, 1));
    return tokens;
}

// Every period below two words, each with lengths around the word sizes.
std::vector<Token> shortPeriods()
{
    std::vector<Token> tokens;
    std::size_t size = 0;
    for (unsigned round = 0; size < Plenty; ++round) {
        for (unsigned distance = 2; distance <= 17; ++distance) {
            for (unsigned i = 0; i < distance; ++i)
                tokens.push_back(literal(static_cast<char>('A' + (round + i * 7) % 26)));
            size += distance;
            for (unsigned length : {3u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 258u}) {
                tokens.push_back(match(length, distance));
                size += length;
            }
        }
    }
    return tokens;
}

// Each match reaches as far back as a window allows, so after every move
// of the window it reads the history that was moved.
std::vector<Token> farthestBack()
{
    std::vector<Token> tokens = literals(sampleText(32768, 5));
    for (std::size_t size = 32768; size < Plenty; size += 257)
        tokens.push_back(match(257, 32768));
    return tokens;
}

// Literal frequencies in Fibonacci proportions give codes up to 15 bits.
std::string skewedLiterals()
{
    std::string content;
    unsigned a = 1, b = 1;
    for (unsigned symbol = 0; symbol < 22; ++symbol) {
        content.append(a, static_cast<char>('0' + symbol));
        const unsigned next = a + b;
        a = b;
        b = next;
    }
    std::shuffle(content.begin(), content.end(), std::mt19937{9});
    return content;
}

TEST(Inflate, FastPathEdgesMatchZlib)
{
    const std::map<std::string, std::string> streams{
        {"longest-runs", fixedHuffman(longestRuns())},
        {"short-periods", fixedHuffman(shortPeriods())},
        {"farthest-back", fixedHuffman(farthestBack())},
        {"tiny-stream-of-matches", fixedHuffman({literal('x'), literal('y'), match(258, 2), match(5, 1)})},
        {"long-codes", deflatedMember("", skewedLiterals(), 9, Z_HUFFMAN_ONLY).data},
    };
    std::vector<Member> members;
    std::map<std::string, std::string> expected;
    for (const auto& [name, raw] : streams) {
        expected[name] = zlibInflate(raw);
        members.push_back(encodedMember(name, 8, 0, raw, expected[name]));
    }
    ASSERT_GT(expected["longest-runs"].size(), Plenty);

    TempDir dir;
    writeFile(dir.file("test.zip"), buildZip(members));
    std::filesystem::create_directory(dir.file("out"));
    ASSERT_EQ(ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0, 0), ZR_OK);
    const auto extracted = filesBelow(dir.file("out"));
    for (const auto& [name, content] : expected) {
        ASSERT_TRUE(extracted.count(name)) << name;
        EXPECT_TRUE(extracted.at(name) == content) << name;
    }
}

} // namespace
