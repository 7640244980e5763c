#pragma once

// Little-endian fields of the ZIP structures Shrink reads and writes.

#include "platform/base/little_endian.h"

#include <cstdint>
#include <string>

namespace shrink_tool {

constexpr std::uint32_t LocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t EndOfCentralSignature = 0x06054B50;
constexpr std::uint32_t DataDescriptorSignature = 0x08074B50;
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t CentralHeaderSize = 46;
constexpr std::size_t EndOfCentralSize = 22;

inline std::uint16_t get16(const std::string& b, std::size_t at)
{
    return platform::readLittleEndian16(b.data() + at);
}
inline std::uint32_t get32(const std::string& b, std::size_t at)
{
    return platform::readLittleEndian32(b.data() + at);
}
inline void put16(std::string& b, std::uint16_t v)
{
    b.resize(b.size() + 2);
    platform::writeLittleEndian16(b.data() + b.size() - 2, v);
}
inline void put32(std::string& b, std::uint32_t v)
{
    b.resize(b.size() + 4);
    platform::writeLittleEndian32(b.data() + b.size() - 4, v);
}
inline void set32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace shrink_tool
