#pragma once

#include "pakexp/archive.h"
#include "pakexp/progress.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pakexp {

constexpr std::size_t BufferSize = 65535;
constexpr std::size_t ChunkLimit = 65534; // largest read or output piece

struct Destination {
    std::string directory; // empty or ending in "/"
    bool keepPaths = false;
};

// Extracts the selected entries in archive order; answers ZR_OK, ZR_CRC,
// ZR_REOPEN or ZR_EXTRACT. `work`, `input` and `output` are BufferSize bytes.
std::uint16_t extractSelected(Archive& archive, const Destination& destination,
                              platform::WindowHandle notify, std::uint8_t* work,
                              std::uint8_t* input, std::uint8_t* output);

} // namespace pakexp
