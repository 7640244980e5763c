#pragma once

// The ZIP records as they lie on disk (little-endian): signatures, fixed
// sizes and the byte offset of every field from the start of its record,
// signature included. Shared by the reader here and the Shrink packer.

#include "platform/base/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zip_layout {

// General-purpose flag bit 3: CRC-32 and sizes are zero in the local
// header and follow the data in a data descriptor (and stand in the
// central directory).
constexpr std::uint16_t DataDescriptorFlag = 0x0008;

namespace local_header {
constexpr std::uint32_t Signature = 0x04034B50;
constexpr std::size_t Size = 30; // then name and extra field
constexpr std::size_t VersionNeeded = 4;
constexpr std::size_t Flags = 6;
constexpr std::size_t Method = 8;
constexpr std::size_t DosTime = 10;
constexpr std::size_t DosDate = 12;
constexpr std::size_t Crc = 14;
constexpr std::size_t CompressedSize = 18;
constexpr std::size_t UncompressedSize = 22;
constexpr std::size_t NameLength = 26;
constexpr std::size_t ExtraLength = 28;
} // namespace local_header

namespace central_header {
constexpr std::uint32_t Signature = 0x02014B50;
constexpr std::size_t Size = 46; // then name, extra field and comment
constexpr std::size_t VersionMadeBy = 4;
constexpr std::size_t VersionNeeded = 6;
constexpr std::size_t Flags = 8;
constexpr std::size_t Method = 10;
constexpr std::size_t DosTime = 12;
constexpr std::size_t DosDate = 14;
constexpr std::size_t Crc = 16;
constexpr std::size_t CompressedSize = 20;
constexpr std::size_t UncompressedSize = 24;
constexpr std::size_t NameLength = 28;
constexpr std::size_t ExtraLength = 30;
constexpr std::size_t CommentLength = 32;
constexpr std::size_t DiskStart = 34;
constexpr std::size_t InternalAttributes = 36;
constexpr std::size_t ExternalAttributes = 38;
constexpr std::size_t LocalHeaderOffset = 42;
} // namespace central_header

namespace end_record {
constexpr std::uint32_t Signature = 0x06054B50;
constexpr std::size_t Size = 22; // then the archive comment
constexpr std::size_t DiskNumber = 4;
constexpr std::size_t DirectoryDisk = 6;
constexpr std::size_t EntriesOnDisk = 8;
constexpr std::size_t TotalEntries = 10;
constexpr std::size_t DirectorySize = 12;
constexpr std::size_t DirectoryOffset = 16;
constexpr std::size_t CommentLength = 20;
constexpr std::size_t MaxCommentLength = 0xFFFF;
} // namespace end_record

// After the data of an entry with DataDescriptorFlag; the signature is
// optional, so the record is Size bytes with it and Size - 4 without.
namespace data_descriptor {
constexpr std::uint32_t Signature = 0x08074B50;
constexpr std::size_t Size = 16;
constexpr std::size_t Crc = 4;
constexpr std::size_t CompressedSize = 8;
constexpr std::size_t UncompressedSize = 12;
} // namespace data_descriptor

// Where the end record starts in `tail`, the last `size` bytes of an
// archive (the last end_record::Size + MaxCommentLength or all of them):
// the last signature whose record and comment reach exactly the end.
template <typename Byte>
std::optional<std::size_t> findEndRecord(const Byte* tail, std::size_t size)
{
    if (size < end_record::Size)
        return std::nullopt;
    for (std::size_t at = size - end_record::Size + 1; at-- > 0;) {
        if (platform::readLittleEndian32(tail + at) == end_record::Signature
            && at + end_record::Size + platform::readLittleEndian16(tail + at + end_record::CommentLength) == size)
            return at;
    }
    return std::nullopt;
}

} // namespace zip_layout
