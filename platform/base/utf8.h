#pragma once

// UTF-8, the encoding of text outside the packets: what Qt hands over and
// what the screen is given.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

void appendUtf8(std::string& out, char32_t code);

// Decodes the sequence at `pos` and moves past it. Malformed input (a bad
// lead byte, a cut or overlong sequence, a surrogate) yields nothing and
// moves past one byte only.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

} // namespace platform
