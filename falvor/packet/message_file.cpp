#include "falvor/packet/message_file.h"

#include <algorithm>

namespace falvor {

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

MessageHeader::Bytes replyFileFirstBlock(std::string_view bbsid)
{
    MessageHeader::Bytes block;
    block.fill(' ');
    std::copy_n(bbsid.begin(), std::min(bbsid.size(), block.size()), block.begin());
    return block;
}

} // namespace falvor
