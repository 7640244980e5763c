#include "falvor/packet/message_file.h"

#include <algorithm>
#include <vector>

namespace falvor {
namespace {

// Reads of 256 KiB keep a scan about as fast as copying the file while
// staying small enough for the cache; messages are mostly a few blocks
// long, so chunks are read nearly back to back.
constexpr std::size_t scanChunkBlocks = 2048;

} // namespace

std::optional<MessageFile> MessageFile::open(const std::string& path)
{
    auto file = BinaryFile::openForReading(path);
    if (!file)
        return std::nullopt;
    return MessageFile{std::move(*file)};
}

std::optional<MessageHeader> MessageFile::readHeader(std::int64_t block) const
{
    // Checked before multiplying, so no block number can overflow the offset.
    if (block < 1 || static_cast<std::uint64_t>(block) > file_.size() / blockSize)
        return std::nullopt;
    MessageHeader::Bytes bytes;
    if (file_.readAt(static_cast<std::uint64_t>(block - 1) * blockSize, bytes) != bytes.size())
        return std::nullopt;
    return MessageHeader{bytes};
}

std::optional<StoredMessage> MessageFile::readMessage(std::int64_t block) const
{
    auto header = readHeader(block);
    if (!header)
        return std::nullopt;
    const std::uint64_t textOffset = static_cast<std::uint64_t>(block) * blockSize;
    const std::uint64_t available = file_.size() - std::min(file_.size(), textOffset);
    const std::uint64_t wanted = header->blockCount() < 2 ? 0 : std::uint64_t(header->blockCount() - 1) * blockSize;
    std::string text(static_cast<std::size_t>(std::min(wanted, available)), '\0');
    const std::size_t got = file_.readAt(textOffset, std::span{reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    text.resize(got);
    return StoredMessage{*header, std::move(text)};
}

void MessageFile::forEachMessage(const MessageVisitor& visit) const
{
    const std::uint64_t totalBlocks = file_.size() / blockSize;
    std::vector<std::uint8_t> chunk(scanChunkBlocks * blockSize);
    std::uint64_t chunkFirst = 0; // 0-based, like `at` below
    std::uint64_t chunkCount = 0;

    // Block 1 (0-based 0) is the file's own header block.
    for (std::uint64_t at = 1; at < totalBlocks;) {
        if (at < chunkFirst || at >= chunkFirst + chunkCount) {
            chunkFirst = at;
            chunkCount = file_.readAt(at * blockSize, chunk) / blockSize;
            if (chunkCount == 0)
                return;
        }
        const MessageHeader header{std::span{chunk}.subspan((at - chunkFirst) * blockSize).first<blockSize>()};
        visit(at + 1, header);
        const std::int32_t blocks = header.blockCount();
        at += blocks < 2 ? 1 : static_cast<std::uint64_t>(blocks);
    }
}

MessageHeader::Bytes replyFileFirstBlock(std::string_view bbsid)
{
    MessageHeader::Bytes block;
    block.fill(' ');
    std::copy_n(bbsid.begin(), std::min(bbsid.size(), block.size()), block.begin());
    return block;
}

} // namespace falvor
