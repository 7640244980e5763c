#pragma once

// Small builders for MESSAGES.DAT contents used by the packet tests.

#include "falvor/packet/message_header.h"

#include <cstdint>
#include <string>
#include <vector>

namespace packet_fixtures {

// A header with the given binary conference, message number and block
// count text (written as is, so tests can put non-numbers there).
falvor::MessageHeader header(std::uint16_t conference, int number, const std::string& blocksField);

// One message: its header (block count computed) and its text blocks.
std::string message(std::uint16_t conference, int number, const std::vector<std::string>& lines);

// Block 1 of a packet, the content readers never look at.
std::string packetFirstBlock();

std::string bytesOf(const falvor::MessageHeader& header);

} // namespace packet_fixtures
