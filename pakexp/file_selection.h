#pragma once

#include "pakexp/archive.h"

#include <string_view>

namespace pakexp {

// Whether an entry's base name (lower case) matches a lower-case file
// pattern with DOS wildcards: "?" and "*" in the name part and in the
// extension of up to three characters.
bool matchesFileSpec(std::string_view baseName, std::string_view fileSpec);

// Marks the entries whose base names match `fileSpec` ("*.*" marks every
// entry); true when any is marked.
bool selectEntries(Archive& archive, std::string_view fileSpec);

} // namespace pakexp
