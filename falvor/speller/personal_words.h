#pragma once

// The personal word list: the words the user added to the dictionary,
// kept in a file of the dictionary's name plus ".PER" as counted strings,
// each a 16-bit little-endian length followed by that many characters,
// up to the end of the file.
//
// Each added word is written at once, so a crash loses none. A record cut
// short at the end (a write torn by a crash) is ignored, and cut off before
// the next word is added so that word stays readable.
//
// Nothing marks where a record starts, so the words behind a damaged length
// in the middle of the file cannot be found again. Such a file is read up
// to the damage and never written: cutting it there would lose the words
// behind it.

#include "platform/base/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

class PersonalWords {
public:
    // Reads the list, creating an empty file when there is none. Nothing
    // when the file can be neither read nor created.
    static std::optional<PersonalWords> open(const std::string& path);

    // Compared without regard to case.
    bool contains(std::string_view word) const;
    platform::Status add(std::string_view word);

    const std::vector<std::string>& words() const { return words_; }

private:
    explicit PersonalWords(std::string path) : path_{std::move(path)} {}

    std::string path_;
    std::vector<std::string> words_;
    std::uint64_t wholeRecordsEnd_ = 0; // where the last whole record ends
    std::uint64_t fileSize_ = 0;
    bool damagedInside_ = false;
};

} // namespace falvor
