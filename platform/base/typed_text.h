#pragma once

// Text as it is typed or pasted, made ready for an eight-bit code page.
// A letter typed as a base letter and a combining accent becomes the one
// precomposed letter (the composition of Unicode's NFC, for the accented
// letters code page 437 holds), and the typographic characters that word
// processors and web pages put in (curly quotes, dashes, the ellipsis,
// special spaces, invisible joiners) become their plain forms.

#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The characters of the UTF-8 `text` so prepared; each malformed byte
// gives one replacement character.
std::u32string plainCharacters(std::string_view text);

} // namespace platform
