#pragma once

// How the colour pane breaks a message into lines and which of them are
// quotes. Lines end at CR LF; each shows at most 90 characters; what
// follows the last CR LF (the padding of the last block) is not shown.

#include <cstddef>
#include <string_view>
#include <vector>

namespace falvor {

inline constexpr std::size_t kPaneLineWidth = 90;

struct PaneLine {
    std::string_view text; // without its CR LF, at most 90 characters
    bool quote = false;
};

// The quote-line test on one line: a line whose first four characters
// (after trimming) hold anything but letters, digits, space and
// " ' ( ) , - . [ ] { } is a quote; an empty line is not.
bool looksQuoted(std::string_view line);

// The lines of a text with their colours; a line that is exactly "---"
// (trimmed) turns quote detection off for itself and the rest.
std::vector<PaneLine> paneLines(std::string_view text);

} // namespace falvor
