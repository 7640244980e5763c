#pragma once

// Rebuilding the conference index files of a packet that came without
// them, from the headers in MESSAGES.DAT.

#include "platform/base/status.h"

#include <string>

namespace falvor {

// Walks the messages of `messagesPath` from block 2 on and appends one
// record per message (its header's block number, conference byte 0x20) to
// the index file of the header's binary conference, in the directory of
// `messagesPath`, in file order. A block count below 2 skips no text
// blocks. Messages filed under the pseudo-conference numbers are left out,
// so the personal, reply and search indexes stay the reader's own. Fails
// only when the file cannot be opened or an index file cannot be written.
platform::Status rebuildIndexes(const std::string& messagesPath);

} // namespace falvor
