#pragma once

// The file being added: its local header and deflated (or, when that does
// not make it smaller, stored) data, and its central directory record.

#include <cstdint>
#include <string>

namespace shrink_tool {

struct WrittenMember {
    std::string name;
    std::uint64_t localOffset = 0;
    std::uint16_t method = 8;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};

// Appends the file `path` under `name` to `out` (positioned at its end).
// An error text, or empty.
std::string writeMember(const std::string& path, const std::string& name, int out, WrittenMember& member);

std::string centralRecord(const WrittenMember& member);

} // namespace shrink_tool
