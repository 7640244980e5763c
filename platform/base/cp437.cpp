#include "platform/base/cp437.h"

#include "platform/base/typed_text.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

// What the IBM PC shows for each byte: the pictures for the control range,
// the house for 0x7F, then the accented letters, box drawing and Greek/maths.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Look-alikes typed or pasted for the Greek and maths glyphs, which the
// code page shares between two meanings.
constexpr std::pair<char32_t, unsigned char> kAliases[] = {
    {0x03B2, 0xE1}, // beta for sharp s
    {0x2211, 0xE4}, // n-ary sum for capital sigma
    {0x03BC, 0xE6}, // mu for micro
    {0x2126, 0xEA}, // ohm for omega
    {0x00F0, 0xEB}, // eth for delta
    {0x2205, 0xED}, // empty set for phi
    {0x03D5, 0xED},
    {0x00F8, 0xED},
    {0x2208, 0xEE}, // element of for epsilon
    {0x2713, 0xFB}, // check mark for square root
};

// Bytes that break a line: 0xE3 ends a line of QWK text, and boards break
// lines at CR and LF. Only a line end may become one of them, so their
// glyphs (pi, the note, the inverse circle) have no byte when typed.
constexpr unsigned char lineBreakBytes[] = {0x0A, 0x0D, 0xE3};

using ReverseEntry = std::pair<char32_t, unsigned char>;

std::vector<ReverseEntry> buildReverse()
{
    std::vector<ReverseEntry> reverse;
    for (int byte = 0; byte < 256; ++byte)
        if (std::find(std::begin(lineBreakBytes), std::end(lineBreakBytes), byte) == std::end(lineBreakBytes))
            reverse.emplace_back(kCp437[byte], static_cast<unsigned char>(byte));
    reverse.insert(reverse.end(), std::begin(kAliases), std::end(kAliases));
    std::sort(reverse.begin(), reverse.end());
    return reverse;
}

// The byte for a typed character; controls below 0x20 and DEL stay
// themselves.
std::optional<unsigned char> byteFor(char32_t code)
{
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    static const auto reverse = buildReverse();
    const auto found = std::lower_bound(reverse.begin(), reverse.end(), ReverseEntry{code, 0});
    if (found == reverse.end() || found->first != code)
        return std::nullopt;
    return found->second;
}

} // namespace

char32_t cp437ToUnicode(unsigned char byte)
{
    return kCp437[byte];
}

char32_t cp437Shown(unsigned char byte, std::string_view keepControls)
{
    if (byte < 0x20 && keepControls.find(static_cast<char>(byte)) != std::string_view::npos)
        return byte;
    if (byte == 0)
        return U' '; // the screen shows NUL as a blank cell
    return kCp437[byte];
}

std::string cp437ToUtf8(std::string_view bytes, std::string_view keepControls)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes)
        appendUtf8(out, cp437Shown(static_cast<unsigned char>(c), keepControls));
    return out;
}

std::string utf8ToCp437(std::string_view utf8, char replacement)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t code : plainCharacters(utf8)) {
        const std::optional<unsigned char> byte = byteFor(code);
        out += byte ? static_cast<char>(*byte) : replacement;
    }
    return out;
}

std::u32string charactersWithoutCp437(std::string_view utf8)
{
    std::u32string missing;
    for (const char32_t code : plainCharacters(utf8))
        if (!byteFor(code) && missing.find(code) == std::u32string::npos)
            missing += code;
    return missing;
}

} // namespace platform
