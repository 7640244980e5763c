#pragma once

#include <cstdint>
#include <string>

namespace shrink_tool {

// Whole reads and writes on file descriptors; false on any error or short count.
bool readExactly(int fd, std::uint64_t offset, std::uint64_t size, std::string& into);
bool writeAll(int fd, const void* data, std::size_t size);
bool writeAt(int fd, std::uint64_t offset, const std::string& bytes);
bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to);
bool currentEnd(int fd, std::uint64_t& offset);

} // namespace shrink_tool
