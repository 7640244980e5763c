#pragma once

#include <cstdint>
#include <string>

namespace shrink_tool {

// Reads `size` bytes at `offset` into `into`; false on an error or a short count.
bool readExactly(int fd, std::uint64_t offset, std::uint64_t size, std::string& into);
// Appends `size` bytes from `offset` of `from` at the position of `to`.
bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to);
bool currentEnd(int fd, std::uint64_t& offset);

} // namespace shrink_tool
