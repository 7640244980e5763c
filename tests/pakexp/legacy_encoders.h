#pragma once

// Test-only encoders for the two legacy ZIP methods, so the decoders can be
// driven through cases small real archives never reach. Info-ZIP's unzip
// confirms that what they write is valid.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pakexp_test {

struct ShrinkOptions {
    // Also emit a partial clear after every this many codes (0: only when
    // the table is full).
    std::size_t clearEvery = 0;
};

// Shrink (method 1): dynamic LZW, 9 to 13 bit codes, partial clears.
std::string shrink(const std::string& data, ShrinkOptions options = {});

struct ImplodeOptions {
    bool bigDictionary = false; // 8 KB (flag bit 1) instead of 4 KB
    bool literalTree = false;   // literals coded by a tree (flag bit 2)
    // Leading zero bytes become one match reaching before the start of
    // the file, which a decoder must read as zeros.
    bool zerosFromBeforeStart = false;
};

// Implode (method 6). The entry's flags are implodeFlags(options).
std::string implode(const std::string& data, ImplodeOptions options);
std::uint16_t implodeFlags(ImplodeOptions options);

} // namespace pakexp_test
