#include "tools/shrink/existing_archive.h"

#include "tools/shrink/file_io.h"
#include "tools/shrink/zip_format.h"

#include <algorithm>
#include <sys/stat.h>

namespace shrink_tool {

std::string readMembers(int fd, std::vector<ExistingMember>& members)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return "cannot read the archive";
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, EndOfCentralSize + 65535);
    std::string tail;
    if (size < EndOfCentralSize || !readExactly(fd, size - tailSize, tailSize, tail))
        return "not a ZIP archive";

    // The end record is the last one whose comment reaches the end of the file.
    std::size_t end = std::string::npos;
    for (std::size_t at = tail.size() - EndOfCentralSize + 1; at-- > 0;) {
        if (get32(tail, at) == EndOfCentralSignature && at + EndOfCentralSize + get16(tail, at + 20) == tail.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        return "not a ZIP archive";
    const std::uint16_t count = get16(tail, end + 10);
    const std::uint32_t directorySize = get32(tail, end + 12);
    const std::uint32_t directoryOffset = get32(tail, end + 16);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return "ZIP64 archives are not supported";
    std::string directory;
    if (std::uint64_t{directoryOffset} + directorySize > size
        || !readExactly(fd, directoryOffset, directorySize, directory))
        return "damaged central directory";

    members.clear();
    std::size_t at = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (at + CentralHeaderSize > directory.size() || get32(directory, at) != CentralHeaderSignature)
            return "damaged central directory";
        const std::size_t nameLength = get16(directory, at + 28);
        const std::size_t recordSize = CentralHeaderSize + nameLength + get16(directory, at + 30) + get16(directory, at + 32);
        if (at + recordSize > directory.size())
            return "damaged central directory";
        ExistingMember member;
        member.centralRecord = directory.substr(at, recordSize);
        member.name = directory.substr(at + CentralHeaderSize, nameLength);
        member.flags = get16(directory, at + 8);
        member.compressedSize = get32(directory, at + 20);
        member.localOffset = get32(directory, at + 42);
        members.push_back(std::move(member));
        at += recordSize;
    }
    return {};
}

std::string copyMember(int fd, const ExistingMember& member, int out, std::uint64_t& newOffset)
{
    std::string header;
    if (!readExactly(fd, member.localOffset, LocalHeaderSize, header) || get32(header, 0) != LocalHeaderSignature)
        return "damaged member " + member.name;
    std::uint64_t length = LocalHeaderSize + get16(header, 26) + get16(header, 28) + std::uint64_t{member.compressedSize};
    if (member.flags & 8) {
        // A data descriptor follows, with or without its signature.
        std::string marker;
        if (!readExactly(fd, member.localOffset + length, 4, marker))
            return "damaged member " + member.name;
        length += get32(marker, 0) == DataDescriptorSignature ? 16 : 12;
    }
    if (!currentEnd(out, newOffset) || !copyRange(fd, member.localOffset, length, out))
        return "cannot copy member " + member.name;
    return {};
}

} // namespace shrink_tool
