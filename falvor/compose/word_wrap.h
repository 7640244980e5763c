#pragma once

// How a re-flowed quote breaks a line: at the last word that still ends
// within the width, or exactly at the width when one word is longer.

#include <string>
#include <string_view>

namespace falvor {

struct WrapSplit {
    std::string line; // what stays on this line
    std::string rest; // carried to the next line, leading spaces skipped
};

// A text no longer than `width` stays whole. Otherwise the break comes
// after the word that reaches or crosses column `width`, less that word
// when it crosses it, and never after trailing spaces; a first word longer
// than the width is cut at the width. A width below 1 counts as 1.
WrapSplit wordWrapSplit(std::string_view text, std::size_t width);

} // namespace falvor
