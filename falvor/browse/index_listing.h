#pragma once

// What the message index lists for one conference: every message its index
// file names (the twit lists leave nothing out here), each read from the
// packet's message file or, in REPLIES, from the reply store, and the
// lines in the order the list keeps them, alphabetical by their text
// without regard to case.

#include "falvor/browse/index_lines.h"
#include "falvor/session/message_cursor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace falvor {

struct IndexEntry {
    std::string text; // with its tabs
    IndexLineFields fields;
    std::uint32_t block = 0;      // 0-based header block: names the message
    std::uint16_t conference = 0; // the header's own, where its read mark goes
};

// Nothing when the conference's index file cannot be read. Records that
// point outside the message file are left out. Replies carry no read
// marks: their number field holds a conference number.
std::optional<std::vector<IndexEntry>> listConference(const CursorPacket& packet, std::uint16_t conference,
                                                      IndexOrder order);

// Marks the entry read and builds its line again.
void markEntryRead(IndexEntry& entry, IndexOrder order);

} // namespace falvor
