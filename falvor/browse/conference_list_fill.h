#pragma once

// Which conferences the conference list shows, in which order: the
// pseudo-conferences first (only those with messages), then the packet's
// own conferences in table order, all of them or only those with mail.

#include "falvor/packet/conference_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace falvor {

struct PseudoConferencePositions {
    std::size_t personal = 0;
    std::size_t replies = 0;
    std::size_t search = 0;
};

struct ConferenceListLine {
    std::string text;     // CP437, as conferenceLine() builds it
    std::size_t position; // in the conference table, not the number
};

struct ConferenceListFill {
    std::vector<ConferenceListLine> lines;
    // "Save replies" is offered exactly when REPLIES has messages.
    bool repliesHaveMessages = false;
};

ConferenceListFill fillConferenceList(const ConferenceTable& table, const PseudoConferencePositions& pseudo,
                                      bool all);

} // namespace falvor
