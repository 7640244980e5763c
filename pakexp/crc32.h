#pragma once

#include <cstddef>
#include <cstdint>

namespace pakexp {

// The ZIP checksum: reflected polynomial 0xEDB88320, preset to all ones,
// complemented at the end. Feed pieces in order, starting from 0.
std::uint32_t crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

} // namespace pakexp
