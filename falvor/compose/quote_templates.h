#pragma once

// The two templates that name the answered message's author in a reply:
// the quote prefix in front of every quoted line and the quote header
// above the quote. Each code ("%f", "%l", ...) is replaced wherever it
// stands; text a replacement put in is never read again as a code.

#include "falvor/packet/message_header.h"

#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// The words of a name: the text trimmed of blanks and split at spaces (a
// run of spaces separates like one).
std::vector<std::string_view> nameWords(std::string_view name);

// "%f": the first character of the answered From name (the code stays when
// the name is empty); "%l": the first character of its second word, or
// nothing. With "%f%l>" a message from RED FOX gives "RF>", from SYSOP "S>".
std::string expandPrefix(std::string_view prefixTemplate, const MessageHeader& answered);

// "%f" and "%l": first and second word of From; "%s": the Subject;
// "%n": CR LF; "%d" and "%t": the date and time fields as stored; "%i" and
// "%a": first and second word of To. Every value is trimmed; an empty value
// leaves its code in the text, except "%l", which then becomes nothing.
std::string expandQuoteHeader(std::string_view headerTemplate, const MessageHeader& answered);

} // namespace falvor
