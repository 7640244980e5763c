#pragma once

// Little-endian numbers in byte buffers: every binary file the mail reader
// reads or writes (packets, indexes, configuration, resources) stores them
// so.

#include <cstddef>
#include <cstdint>

namespace platform {

template<typename Byte>
constexpr std::uint16_t readLittleEndian16(const Byte* bytes)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0])
                                      | (static_cast<std::uint8_t>(bytes[1]) << 8));
}

template<typename Byte>
constexpr std::uint32_t readLittleEndian32(const Byte* bytes)
{
    return readLittleEndian16(bytes) | (std::uint32_t{readLittleEndian16(bytes + 2)} << 16);
}

template<typename Byte>
constexpr void writeLittleEndian16(Byte* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<Byte>(value & 0xFF);
    bytes[1] = static_cast<Byte>(value >> 8);
}

template<typename Byte>
constexpr void writeLittleEndian32(Byte* bytes, std::uint32_t value)
{
    writeLittleEndian16(bytes, static_cast<std::uint16_t>(value));
    writeLittleEndian16(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace platform
