#pragma once

// Reading messages out of a file of 128-byte blocks (MESSAGES.DAT or a
// reply file), addressed by the 1-based number of the header block.

#include "falvor/packet/binary_file.h"
#include "falvor/packet/message_header.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace falvor {

struct StoredMessage {
    MessageHeader header;
    // The text blocks as stored (0xE3 line ends, padding included): the
    // header's block count less one, or as many bytes as the file still
    // holds when it ends sooner.
    std::string text;
};

class MessageFile {
public:
    // Nothing when the file cannot be opened for reading.
    static std::optional<MessageFile> open(const std::string& path);

    // Nothing when the block is not a whole block inside the file.
    std::optional<MessageHeader> readHeader(std::int64_t block) const;
    std::optional<StoredMessage> readMessage(std::int64_t block) const;

    // Calls `visit` with the 1-based block number and the header of every
    // message from block 2 to the end, in file order, stepping over each
    // message's text blocks (none when its block count is below 2). A
    // partial block at the end is not a header. Reads in large chunks.
    using MessageVisitor = std::function<void(std::uint64_t block, const MessageHeader& header)>;
    void forEachMessage(const MessageVisitor& visit) const;

private:
    explicit MessageFile(BinaryFile file) : file_{std::move(file)} {}

    BinaryFile file_;
};

// Block 1 of a reply file: the BBSID padded with spaces to 128 bytes (a
// longer one is cut).
MessageHeader::Bytes replyFileFirstBlock(std::string_view bbsid);

} // namespace falvor
