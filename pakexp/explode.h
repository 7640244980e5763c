#pragma once

#include "pakexp/entry_input.h"
#include "pakexp/output_sink.h"

#include <cstddef>
#include <cstdint>

namespace pakexp {

// The window is also the output buffer and is handed on when it fills.
constexpr std::size_t ExplodeWindowSize = 8192;

// Decodes an Implode stream of `size` bytes. `flags` is the entry's
// general-purpose flag word: bit 1 selects the 8 KB dictionary, bit 2 a
// literal tree. `window` must hold ExplodeWindowSize bytes.
Decoded explode(EntryInput& input, OutputSink& output, std::uint64_t size, std::uint16_t flags,
                std::uint8_t* window);

} // namespace pakexp
