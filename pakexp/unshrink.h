#pragma once

#include "pakexp/entry_input.h"
#include "pakexp/output_sink.h"

#include <cstddef>
#include <cstdint>

namespace pakexp {

// Room the shrink tables need in the work buffer.
constexpr std::size_t UnshrinkWorkSize = 8192 * 5;

// Decodes a Shrink stream (dynamic LZW, 9 to 13 bit codes, partial
// clearing) until its codes run out or `size` bytes were produced. `work`
// holds the tables, `buffer` collects output; it is handed on whenever
// min(size, bufferSize) bytes are ready.
Decoded unshrink(EntryInput& input, OutputSink& output, std::uint64_t size, std::uint8_t* work,
                 std::uint8_t* buffer, std::size_t bufferSize);

} // namespace pakexp
