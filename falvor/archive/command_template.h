#pragma once

// Archiver command templates: words separated by blanks, where "%1" stands
// for the archive and "%2" for the second argument. The words become the
// program's arguments one to one; nothing is ever handed to a shell, so a
// path can hold blanks, quotes or ";" and still stays one argument.

#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// Splits a template on blanks (spaces and tabs). Double quotes group blanks
// into one word and are dropped; "" gives an empty word; an unclosed quote
// runs to the end.
std::vector<std::string> splitCommandTemplate(std::string_view commandTemplate);

// Puts `archive` for each "%1" and `second` for each "%2" in one pass, so
// a "%2" inside the archive path stays as it is. The text around a
// place-holder stays in the same word ("-P%2" gives "-P<second>").
std::string substitutePlaceholders(std::string_view word, std::string_view archive,
                                   std::string_view second);

// Splits, then substitutes word by word.
std::vector<std::string> buildCommandWords(std::string_view commandTemplate, std::string_view archive,
                                           std::string_view second);

} // namespace falvor
