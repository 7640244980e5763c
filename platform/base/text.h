#pragma once

// Text helpers shared by the packet formats and the settings. Packet text
// is CP437 bytes held in std::string; nothing here assumes an encoding
// beyond ASCII but utf8Prefix, for the texts kept in UTF-8 (file names and
// command lines).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ASCII a-z to A-Z; every other byte unchanged.
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

// A fixed-width field: spaces off both ends, then NUL bytes off both ends.
std::string trimField(std::string_view field);

// The longest start of the UTF-8 `text` that has at most `maxBytes` bytes
// and ends between two characters, never inside one.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

// Spaces off both ends only.
std::string trimSpaces(std::string_view text);

// Trims spaces, then puts `fill` in front until `width` is reached.
std::string padLeft(std::string_view text, std::size_t width, char fill);

// Leading blanks, an optional sign, then decimal digits up to the first
// other character; anything that is not a number gives 0. Saturates
// instead of overflowing. Only for the packet formats, whose writers pad
// or follow a number with other bytes (QWK message header fields,
// CONTROL.DAT lines); text typed by the user or kept in the settings goes
// through parseWholeDecimal, so "10abc" is not taken for 10.
std::int64_t parseDecimal(std::string_view text);

// The whole text as a decimal number (blanks around it and a sign
// allowed), saturating like parseDecimal; nothing when any other character
// is in it or it holds no digit.
std::optional<std::int64_t> parseWholeDecimal(std::string_view text);

} // namespace platform
