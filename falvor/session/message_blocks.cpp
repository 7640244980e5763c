#include "falvor/session/message_blocks.h"

#include <algorithm>
#include <array>

namespace falvor {

std::optional<MessageBlocks> MessageBlocks::open(const std::string& path)
{
    auto file = BinaryFile::openForReading(path, BinaryFile::Reads::Exact);
    if (!file)
        return std::nullopt;
    return MessageBlocks{std::move(*file)};
}

std::optional<MessageHeader> MessageBlocks::header(std::uint32_t block) const
{
    if (lastHeader_ && lastHeader_->first == block)
        return lastHeader_->second;
    MessageHeader::Bytes bytes;
    if (file_.readAt(std::uint64_t{block} * blockSize, bytes) != blockSize)
        return std::nullopt;
    lastHeader_.emplace(block, MessageHeader{bytes});
    return lastHeader_->second;
}

std::string MessageBlocks::text(std::uint32_t block, std::int32_t blockCount, std::size_t maxBytes) const
{
    if (blockCount < 2)
        return {};
    auto wanted = std::min<std::uint64_t>(std::uint64_t(blockCount - 1) * blockSize, maxBytes);
    std::string text(static_cast<std::size_t>(wanted), '\0');
    auto got = file_.readAt((std::uint64_t{block} + 1) * blockSize,
                            {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    text.resize(got);
    return text;
}

} // namespace falvor
