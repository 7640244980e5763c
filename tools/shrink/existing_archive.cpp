#include "tools/shrink/existing_archive.h"

#include "tools/shrink/file_io.h"
#include "tools/shrink/string_fields.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace shrink_tool {

using namespace zip_layout;

std::string readMembers(int fd, std::vector<ExistingMember>& members)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return "cannot read the archive";
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, end_record::Size + end_record::MaxCommentLength);
    std::string tail;
    if (size < end_record::Size || !readExactly(fd, size - tailSize, tailSize, tail))
        return "not a ZIP archive";
    const std::optional<std::size_t> end = findEndRecord(tail.data(), tail.size());
    if (!end)
        return "not a ZIP archive";
    const std::uint16_t count = get16(tail, *end + end_record::TotalEntries);
    const std::uint32_t directorySize = get32(tail, *end + end_record::DirectorySize);
    const std::uint32_t directoryOffset = get32(tail, *end + end_record::DirectoryOffset);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return "ZIP64 archives are not supported";
    std::string directory;
    if (std::uint64_t{directoryOffset} + directorySize > size
        || !readExactly(fd, directoryOffset, directorySize, directory))
        return "damaged central directory";

    members.clear();
    std::size_t at = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (at + central_header::Size > directory.size() || get32(directory, at) != central_header::Signature)
            return "damaged central directory";
        const std::size_t nameLength = get16(directory, at + central_header::NameLength);
        const std::size_t recordSize = central_header::Size + nameLength + get16(directory, at + central_header::ExtraLength)
            + get16(directory, at + central_header::CommentLength);
        if (at + recordSize > directory.size())
            return "damaged central directory";
        ExistingMember member;
        member.centralRecord = directory.substr(at, recordSize);
        member.name = directory.substr(at + central_header::Size, nameLength);
        member.flags = get16(directory, at + central_header::Flags);
        member.compressedSize = get32(directory, at + central_header::CompressedSize);
        member.localOffset = get32(directory, at + central_header::LocalHeaderOffset);
        members.push_back(std::move(member));
        at += recordSize;
    }
    return {};
}

std::string copyMember(int fd, const ExistingMember& member, int out, std::uint64_t& newOffset)
{
    std::string header;
    if (!readExactly(fd, member.localOffset, local_header::Size, header)
        || get32(header, 0) != local_header::Signature)
        return "damaged member " + member.name;
    std::uint64_t length = local_header::Size + get16(header, local_header::NameLength)
        + get16(header, local_header::ExtraLength) + std::uint64_t{member.compressedSize};
    if (member.flags & DataDescriptorFlag) {
        // A data descriptor follows, with or without its signature.
        std::string marker;
        if (!readExactly(fd, member.localOffset + length, 4, marker))
            return "damaged member " + member.name;
        length += get32(marker, 0) == data_descriptor::Signature ? data_descriptor::Size
                                                                 : data_descriptor::Size - marker.size();
    }
    if (!currentEnd(out, newOffset) || !copyRange(fd, member.localOffset, length, out))
        return "cannot copy member " + member.name;
    return {};
}

} // namespace shrink_tool
