#pragma once

// One message file (MESSAGES.DAT or the reply file) read block by block,
// for a reader that needs one message at a time and never more of it than
// it can show.

#include "falvor/packet/binary_file.h"
#include "falvor/packet/message_header.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace falvor {

class MessageBlocks {
public:
    // Nothing when the file cannot be opened for reading.
    static std::optional<MessageBlocks> open(const std::string& path);

    // The header at a 0-based block number; nothing when that block is not
    // a whole block of the file.
    std::optional<MessageHeader> header(std::uint32_t block) const;

    // The text blocks after the header at `block`: (blockCount - 1)
    // blocks, none when blockCount is below 2, at most `maxBytes`, fewer
    // when the file ends sooner.
    std::string text(std::uint32_t block, std::int32_t blockCount, std::size_t maxBytes) const;

private:
    explicit MessageBlocks(BinaryFile file) : file_{std::move(file)} {}

    BinaryFile file_;
    // Stepping to a message reads its header to check the read marks and
    // then again to show it, so the last header read is kept. Safe because
    // nothing writes MESSAGES.DAT, and the reply file, which is written, is
    // opened anew for every use.
    mutable std::optional<std::pair<std::uint32_t, MessageHeader>> lastHeader_;
};

} // namespace falvor
