#pragma once

#include "pakexp/archive.h"

#include <string_view>

namespace pakexp {

// Whether an entry's base name (lower case) matches a lower-case file
// pattern with DOS wildcards: "?" and "*" in the name part and in the
// extension of up to three characters.
//
// Not platform::matchesWildcard on purpose: FileSpec is the unzip
// library's own contract, the 8.3 rule of DOS, where "*" ends the
// comparison of its part ("*3.m*" selects 124.msg as well) and only three
// extension characters count. The directory listings of the mail reader
// match any run at "*" instead; callers of ZIP_DECOMPRESS rely on the
// library's rule, so the two stay apart.
bool matchesFileSpec(std::string_view baseName, std::string_view fileSpec);

// Marks the entries whose base names match `fileSpec` ("*.*" marks every
// entry); true when any is marked.
bool selectEntries(Archive& archive, std::string_view fileSpec);

} // namespace pakexp
