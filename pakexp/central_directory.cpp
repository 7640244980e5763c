#include "pakexp/central_directory.h"

#include "pakexp/zip_layout.h"
#include "platform/base/fd_io.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace pakexp {

std::optional<CentralDirectory> CentralDirectory::read(int fd)
{
    using namespace zip_layout;
    using platform::readLittleEndian16;
    using platform::readLittleEndian32;

    struct stat info{};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    std::vector<std::uint8_t> tail(std::min<std::uint64_t>(fileSize, end_record::Size + end_record::MaxCommentLength));
    if (platform::readFullyAt(fd, fileSize - tail.size(), tail.data(), tail.size()) != tail.size())
        return std::nullopt;
    const std::optional<std::size_t> end = findEndRecord(tail.data(), tail.size());
    if (!end)
        return std::nullopt;
    const std::uint8_t* record = tail.data() + *end;
    const std::uint64_t endOffset = fileSize - tail.size() + *end;
    const std::uint32_t directorySize = readLittleEndian32(record + end_record::DirectorySize);
    const std::uint32_t statedOffset = readLittleEndian32(record + end_record::DirectoryOffset);
    if (directorySize > endOffset)
        return std::nullopt;
    const std::uint64_t directoryOffset = endOffset - directorySize;
    // A stub in front of the ZIP data moves every offset the directory states.
    const std::uint64_t shift = directoryOffset - statedOffset;

    std::vector<std::uint8_t> directory(directorySize);
    if (platform::readFullyAt(fd, directoryOffset, directory.data(), directory.size()) != directory.size())
        return std::nullopt;
    CentralDirectory result;
    for (std::size_t at = 0; at + central_header::Size <= directory.size();) {
        const std::uint8_t* header = directory.data() + at;
        if (readLittleEndian32(header) != central_header::Signature)
            break;
        StatedSizes sizes;
        sizes.crc = readLittleEndian32(header + central_header::Crc);
        sizes.compressedSize = readLittleEndian32(header + central_header::CompressedSize);
        sizes.uncompressedSize = readLittleEndian32(header + central_header::UncompressedSize);
        result.entries_[readLittleEndian32(header + central_header::LocalHeaderOffset) + shift] = sizes;
        at += central_header::Size + readLittleEndian16(header + central_header::NameLength)
            + readLittleEndian16(header + central_header::ExtraLength)
            + readLittleEndian16(header + central_header::CommentLength);
    }
    return result;
}

const StatedSizes* CentralDirectory::find(std::uint64_t localHeaderOffset) const
{
    const auto found = entries_.find(localHeaderOffset);
    return found == entries_.end() ? nullptr : &found->second;
}

} // namespace pakexp
