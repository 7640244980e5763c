#pragma once

// What a text search leaves behind: its index file in the work directory,
// the SEARCH conference's count, and the percentage shown meanwhile.

#include "platform/base/status.h"

#include <cstdint>
#include <span>
#include <string>

namespace falvor {

class ConferenceTable;

// The index file of the SEARCH conference, as a text search writes it.
inline constexpr const char* searchIndexFileName = "65002.Ndx";

// Writes the index of the messages found, replacing the one of an earlier
// search (under any case of its name); empty when nothing was found.
platform::Status writeSearchIndex(const std::string& workDirectory, std::span<const std::int32_t> blocks);

// The messages of the packet's own conferences, what the percentage counts
// against; at least 1.
std::int64_t searchTotal(const ConferenceTable& conferences);

// "  7%": examined against total, three wide, never above 100.
std::string searchPercent(std::int64_t examined, std::int64_t total);

} // namespace falvor
