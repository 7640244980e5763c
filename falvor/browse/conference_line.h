#pragma once

// The text of one line of the conference list: the number right-aligned in
// five columns (blank for PERSONAL, REPLIES and SEARCH), the name in
// fourteen, the message count in five and " Msgs". A field wider than its
// column widens the line; nothing is ever cut.

#include "falvor/packet/conference_table.h"

#include <cstdint>
#include <string>

namespace falvor {

// PERSONAL, REPLIES, SEARCH and anything numbered above them.
bool isPseudoConference(std::uint16_t number);

std::string conferenceLine(const Conference& conference);

} // namespace falvor
