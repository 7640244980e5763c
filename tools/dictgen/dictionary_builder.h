#pragma once

// Makes the dictionary "ORVDICT" from a plain word list (one word a line,
// such as Debian's wamerican): a word whose possessive ('s), -ing, -ly or
// -th form is in the list gets the flag M, G, Y or H, and that form is
// left out as a line of its own. Lines are sorted without regard to case.
//
// A lookup stops at the first line whose word sorts after the one sought,
// so a flag can hide a word behind such a line ("can/M" sorts after
// "can't", where "can" itself is sought). The builder therefore checks
// every word of the list with the speller itself and takes flags and
// folded forms back where a word is not found, until every word is.

#include "platform/base/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace dictgen {

// The words of a list that the speller can check: two or more characters,
// letters A-Z, a-z and the apostrophe only; each once.
std::vector<std::string> checkableWords(std::string_view wordList);

// The dictionary lines for `words`, sorted, each found by the speller.
// `workDirectory` holds the trial dictionaries; it must exist.
platform::Status buildDictionary(const std::vector<std::string>& words, const std::string& workDirectory,
                                 std::vector<std::string>& lines);

// The lines as the dictionary file: CR LF after each.
std::string dictionaryText(const std::vector<std::string>& lines);

} // namespace dictgen
