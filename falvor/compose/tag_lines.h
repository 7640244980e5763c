#pragma once

// Tag lines: the random one the header dialog offers, and taking the tag
// line of a message being read into the tag line list.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace falvor {

// A uniform choice below `bound` (bound > 0); tests script it.
using RandomSource = std::function<std::size_t(std::size_t bound)>;
// Seeded once from the system's random device.
RandomSource systemRandom();

// The position of the tag line to preselect among `count`; nothing when
// there is none.
std::optional<std::size_t> randomTagLine(std::size_t count, const RandomSource& random);

inline constexpr std::size_t stealLineLimit = 80; // characters read of each message line
inline constexpr std::string_view noTagLineText = "No tag line found to steal...";
inline constexpr std::string_view noTagLineCaption = "Thief";
inline constexpr std::string_view keepStolenCaption = "Keep stolen tag line";

// The tag line of a message (its CR LF text, as the read window shows it):
// after the first line that is exactly "---" (the very last line is not
// looked at for it), the first line starting with "*" or 0xFE that holds a
// further "*", 0xFE or ":"; the text after that character, as it stands in
// the line. Each line is read as 80 characters trimmed of blanks. So
// " * Falvor 1.14 * Fun text" gives " Fun text" and " * Origin: My BBS"
// gives " My BBS". Nothing when the message has no such line. Appending
// it (appendPickEntry) trims it.
std::optional<std::string> stealTagLine(std::string_view messageText);

} // namespace falvor
