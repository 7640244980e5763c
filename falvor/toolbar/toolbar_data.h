#pragma once

// The "ToolBarData" resource: a 16-bit record count, then per record the
// face bitmap id (0 makes a spacer) and the command id (a spacer's width),
// all little-endian. Plain C++ so damaged bytes can be tested on their own.

#include <cstdint>
#include <span>
#include <vector>

namespace falvor {

struct ToolbarRecord {
    std::uint16_t face;    // bitmap id of the button face; 0 for a spacer
    std::uint16_t command; // command id, or the spacer's width in pixels

    bool isSpacer() const { return face == 0; }
    bool operator==(const ToolbarRecord&) const = default;
};

struct ToolbarData {
    std::vector<ToolbarRecord> records;
    // The count promised more records than the bytes hold; the complete
    // ones are kept.
    bool truncated = false;
};

ToolbarData parseToolbarData(std::span<const std::uint8_t> bytes);

} // namespace falvor
