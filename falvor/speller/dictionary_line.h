#pragma once

// One line of the dictionary: a word, optionally followed by "/" and flag
// letters that make the line accept derived forms as well:
//
//   M  stem + "'S"   possessive
//   G  stem + "ING"  a final "E" of the stem is dropped first
//   Y  stem + "LY"
//   H  stem + "TH"   a final "Y" of the stem becomes "IE" first
//
// Only upper-case flag letters count. Dictionary, index and words compare
// after ASCII upper-casing, which is also the order the dictionary is
// sorted in.

#include <optional>
#include <string>
#include <string_view>

namespace falvor {

// <0, 0 or >0 as `a` sorts before, with or after `b` without regard to
// (ASCII) case; other bytes compare unsigned.
int compareNoCase(std::string_view a, std::string_view b);

struct DictionaryLine {
    std::string_view stem;  // the text before the first "/"
    std::string_view flags; // the text after it
};

DictionaryLine splitDictionaryLine(std::string_view line);

// The flags in the order they are tried.
inline constexpr std::string_view kAffixFlags = "MGYH";

// The form `flag` derives from `stem`, its suffix in the case of the
// stem's last letter; nothing for a letter that is not a flag.
std::optional<std::string> derivedForm(std::string_view stem, char flag);

// True when one of the line's flags derives `word`.
bool flagsDerive(const DictionaryLine& line, std::string_view word);

} // namespace falvor
