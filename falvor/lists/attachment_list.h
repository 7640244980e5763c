#pragma once

// The packet's file attachments: "ATTACHED.LST" in the work directory
// names, one per line, each attached file as it lies there and the name
// the user gets it under. The names come from the board, so only plain
// file names are taken, and a copy only ever creates a new file in the
// target directory.

#include "platform/base/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

struct Attachment {
    std::int16_t number = 0; // kept as listed, not used
    std::int32_t size = 0;   // kept as listed, not used
    std::string storedName;  // the file in the work directory
    std::string shownName;   // the name shown and given to the copy
};

// A plain file name of at most 12 characters without control characters:
// one that cannot lead out of its directory nor hide in a list line.
bool isAttachmentName(std::string_view name);

// One line of the list: four fields split at runs of commas. Nothing when
// a field is missing or a name is not a plain file name.
std::optional<Attachment> parseAttachmentLine(std::string_view line);

// The attachments of the work directory in file order, or nothing when it
// has no list file. Lines that do not parse are left out.
std::optional<std::vector<Attachment>> readAttachmentList(const std::string& workDirectory);

// Copies each attachment under its shown name into the target directory
// (one trailing separator of the path is dropped), in order, stopping at
// the first failure, which names the file; copies made before it remain.
platform::Status copyAttachments(const std::string& workDirectory, const std::vector<Attachment>& attachments,
                                 std::string_view targetDirectory);

} // namespace falvor
