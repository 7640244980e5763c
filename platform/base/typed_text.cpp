#include "platform/base/typed_text.h"

#include "platform/base/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace platform {
namespace {

namespace mark {
constexpr char32_t grave = 0x0300;
constexpr char32_t acute = 0x0301;
constexpr char32_t circumflex = 0x0302;
constexpr char32_t tilde = 0x0303;
constexpr char32_t diaeresis = 0x0308;
constexpr char32_t ring = 0x030A;
constexpr char32_t cedilla = 0x0327;
} // namespace mark

struct Composition {
    char32_t base;
    char32_t accent;
    char32_t letter;
};

// The accented letters of code page 437 and what they are composed of.
constexpr Composition compositions[] = {
    {U'A', mark::diaeresis, U'\u00C4'},  {U'A', mark::ring, U'\u00C5'},       {U'C', mark::cedilla, U'\u00C7'},
    {U'E', mark::acute, U'\u00C9'},      {U'N', mark::tilde, U'\u00D1'},      {U'O', mark::diaeresis, U'\u00D6'},
    {U'U', mark::diaeresis, U'\u00DC'},  {U'a', mark::grave, U'\u00E0'},      {U'a', mark::acute, U'\u00E1'},
    {U'a', mark::circumflex, U'\u00E2'}, {U'a', mark::diaeresis, U'\u00E4'},  {U'a', mark::ring, U'\u00E5'},
    {U'c', mark::cedilla, U'\u00E7'},    {U'e', mark::grave, U'\u00E8'},      {U'e', mark::acute, U'\u00E9'},
    {U'e', mark::circumflex, U'\u00EA'}, {U'e', mark::diaeresis, U'\u00EB'},  {U'i', mark::grave, U'\u00EC'},
    {U'i', mark::acute, U'\u00ED'},      {U'i', mark::circumflex, U'\u00EE'}, {U'i', mark::diaeresis, U'\u00EF'},
    {U'n', mark::tilde, U'\u00F1'},      {U'o', mark::grave, U'\u00F2'},      {U'o', mark::acute, U'\u00F3'},
    {U'o', mark::circumflex, U'\u00F4'}, {U'o', mark::diaeresis, U'\u00F6'},  {U'u', mark::grave, U'\u00F9'},
    {U'u', mark::acute, U'\u00FA'},      {U'u', mark::circumflex, U'\u00FB'}, {U'u', mark::diaeresis, U'\u00FC'},
    {U'y', mark::diaeresis, U'\u00FF'},
};

struct PlainForm {
    char32_t typed;
    std::u32string_view plain;
};

// Sorted by the typed character.
constexpr PlainForm plainForms[] = {
    {0x00A0, U" "},      // no-break space
    {0x00A9, U"(C)"},    // copyright sign
    {0x00AD, U""},       // soft hyphen
    {0x00AE, U"(R)"},    // registered sign
    {0x2000, U" "},      // en quad
    {0x2001, U" "},      // em quad
    {0x2002, U" "},      // en space
    {0x2003, U" "},      // em space
    {0x2004, U" "},      // three-per-em space
    {0x2005, U" "},      // four-per-em space
    {0x2006, U" "},      // six-per-em space
    {0x2007, U" "},      // figure space
    {0x2008, U" "},      // punctuation space
    {0x2009, U" "},      // thin space
    {0x200A, U" "},      // hair space
    {0x200B, U""},       // zero width space
    {0x200C, U""},       // zero width non-joiner
    {0x200D, U""},       // zero width joiner
    {0x2010, U"-"},      // hyphen
    {0x2011, U"-"},      // non-breaking hyphen
    {0x2012, U"-"},      // figure dash
    {0x2013, U"-"},      // en dash
    {0x2014, U"--"},     // em dash
    {0x2015, U"--"},     // horizontal bar
    {0x2018, U"'"},      // left single quotation mark
    {0x2019, U"'"},      // right single quotation mark, the apostrophe
    {0x201A, U"'"},      // single low-9 quotation mark
    {0x201B, U"'"},      // single high-reversed-9 quotation mark
    {0x201C, U"\""},     // left double quotation mark
    {0x201D, U"\""},     // right double quotation mark
    {0x201E, U"\""},     // double low-9 quotation mark
    {0x201F, U"\""},     // double high-reversed-9 quotation mark
    {0x2026, U"..."},    // horizontal ellipsis
    {0x202F, U" "},      // narrow no-break space
    {0x2032, U"'"},      // prime
    {0x2033, U"\""},     // double prime
    {0x2039, U"<"},      // single left-pointing angle quotation mark
    {0x203A, U">"},      // single right-pointing angle quotation mark
    {0x205F, U" "},      // medium mathematical space
    {0x2060, U""},       // word joiner
    {0x2122, U"(TM)"},   // trade mark sign
    {0x212B, U"\u00C5"}, // angstrom sign: the letter, as NFC has it
    {0x2212, U"-"},      // minus sign
    {0xFEFF, U""},       // zero width no-break space, the byte order mark
};

std::optional<char32_t> composed(char32_t base, char32_t accent)
{
    const auto found = std::find_if(std::begin(compositions), std::end(compositions),
                                    [&](const Composition& c) { return c.base == base && c.accent == accent; });
    if (found == std::end(compositions))
        return std::nullopt;
    return found->letter;
}

std::optional<std::u32string_view> plainFormOf(char32_t code)
{
    const auto found = std::lower_bound(std::begin(plainForms), std::end(plainForms), code,
                                        [](const PlainForm& form, char32_t typed) { return form.typed < typed; });
    if (found == std::end(plainForms) || found->typed != code)
        return std::nullopt;
    return found->plain;
}

} // namespace

std::u32string plainCharacters(std::string_view text)
{
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = decodeUtf8(text, pos).value_or(replacementCharacter);
        if (!characters.empty())
            if (const std::optional<char32_t> letter = composed(characters.back(), code)) {
                characters.back() = *letter;
                continue;
            }
        if (const std::optional<std::u32string_view> plain = plainFormOf(code))
            characters += *plain;
        else
            characters += code;
    }
    return characters;
}

} // namespace platform
