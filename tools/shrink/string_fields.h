#pragma once

// Little-endian fields of ZIP records held in strings; the record layouts
// themselves are in pakexp/zip_layout.h.

#include "pakexp/zip_layout.h"
#include "platform/base/little_endian.h"

#include <cstdint>
#include <string>

namespace shrink_tool {

inline std::uint16_t get16(const std::string& b, std::size_t at)
{
    return platform::readLittleEndian16(b.data() + at);
}
inline std::uint32_t get32(const std::string& b, std::size_t at)
{
    return platform::readLittleEndian32(b.data() + at);
}
inline void set16(std::string& b, std::size_t at, std::uint16_t v)
{
    platform::writeLittleEndian16(b.data() + at, v);
}
inline void set32(std::string& b, std::size_t at, std::uint32_t v)
{
    platform::writeLittleEndian32(b.data() + at, v);
}

} // namespace shrink_tool
