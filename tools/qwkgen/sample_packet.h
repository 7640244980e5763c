#pragma once

// The sample packet: mail from "The Falvor Lighthouse BBS", a made-up
// board, for a first look at the reader and for tests that want a packet
// with everything a real one carries.

#include "tools/qwkgen/packet_writer.h"
#include "platform/base/status.h"

#include <string>
#include <utility>
#include <vector>

namespace qwkgen {

BoardDescription sampleBoard();
std::vector<PacketMessage> sampleMessages();
// Screens, bulletin, new files list, session log, attachment list and the
// attached files: name and content.
std::vector<std::pair<std::string, std::string>> sampleFiles();

platform::Status writeSamplePacket(const std::string& directory);

} // namespace qwkgen
