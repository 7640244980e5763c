#pragma once

// The members of an archive that is being added to, from its central
// directory, and copying them into the new archive unchanged.

#include <cstdint>
#include <string>
#include <vector>

namespace shrink_tool {

struct ExistingMember {
    std::string name;
    std::string centralRecord; // header, name, extra field and comment
    std::uint64_t localOffset = 0;
    std::uint32_t compressedSize = 0;
    std::uint16_t flags = 0;
};

// Reads the central directory of the open archive; an error text, or empty.
std::string readMembers(int fd, std::vector<ExistingMember>& members);

// Copies the member's local header, data and data descriptor to `out` at
// its current end; `newOffset` receives where it now starts.
std::string copyMember(int fd, const ExistingMember& member, int out, std::uint64_t& newOffset);

} // namespace shrink_tool
