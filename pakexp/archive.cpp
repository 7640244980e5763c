#include "pakexp/archive.h"

#include "pakexp/central_directory.h"
#include "pakexp/zip_layout.h"
#include "platform/base/fd_io.h"
#include "platform/base/little_endian.h"

#include <cstring>
#include <fcntl.h>
#include <optional>

namespace pakexp {
namespace {

using namespace zip_layout;

constexpr std::uint16_t ArjMark = 0xEA60;
constexpr std::size_t ScanChunk = 20479;

std::uint16_t le16(const std::uint8_t* p) { return platform::readLittleEndian16(p); }
std::uint32_t le32(const std::uint8_t* p) { return platform::readLittleEndian32(p); }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads exactly `size` bytes at `offset`; false on a short read.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size)
{
    return platform::readFullyAt(fd, offset, into, size) == size;
}

enum class Kind { None, Arj, Zip };

struct Start {
    Kind kind = Kind::None;
    std::uint64_t offset = 0;
};

// Where the archive data begins: at once for "PK", else the first ZIP
// signature or ARJ mark anywhere in the file.
Start findStart(int fd)
{
    std::uint8_t head[2];
    if (!readAt(fd, 0, head, 2))
        return {};
    if (head[0] == 'P' && head[1] == 'K')
        return {Kind::Zip, 0};
    if (le16(head) == ArjMark)
        return {Kind::Arj, 0};

    std::vector<std::uint8_t> chunk(ScanChunk);
    for (std::uint64_t chunkStart = 0;;) {
        const std::size_t size = platform::readFullyAt(fd, chunkStart, chunk.data(), ScanChunk).value_or(0);
        if (size == 0)
            return {};
        const bool last = size < ScanChunk;
        // Chunks overlap by four bytes; the tail is looked at with the next one.
        const std::size_t stop = last ? size : size - 3;
        for (std::size_t i = 0; i < stop; ++i) {
            if (i + 4 <= size) {
                const std::uint32_t v = le32(&chunk[i]);
                if (v == local_header::Signature || v == central_header::Signature || v == end_record::Signature)
                    return {Kind::Zip, chunkStart + i};
            }
            if (i + 2 <= size && le16(&chunk[i]) == ArjMark)
                return {Kind::Arj, chunkStart + i};
        }
        if (last)
            return {};
        chunkStart += size - 4;
    }
}

// The bytes an entry's data descriptor takes at `at`, with or without its
// optional signature.
std::uint64_t dataDescriptorSize(int fd, std::uint64_t at)
{
    std::uint8_t signature[4];
    const bool hasSignature = readAt(fd, at, signature, sizeof signature) && le32(signature) == data_descriptor::Signature;
    return hasSignature ? data_descriptor::Size : data_descriptor::Size - sizeof signature;
}

// Takes the CRC-32 and sizes a streaming zipper left out of the local
// header from the central directory; false when it does not list the entry.
bool takeStatedSizes(int fd, std::uint64_t localHeaderOffset, std::optional<CentralDirectory>& directory,
                     Entry& entry)
{
    if (!directory)
        directory = CentralDirectory::read(fd);
    const StatedSizes* sizes = directory ? directory->find(localHeaderOffset) : nullptr;
    if (!sizes)
        return false;
    entry.crc = sizes->crc;
    entry.compressedSize = sizes->compressedSize;
    entry.uncompressedSize = sizes->uncompressedSize;
    return true;
}

} // namespace

bool readArchive(const std::string& path, char* namePool, std::size_t poolSize, Archive& archive)
{
    archive.path = path;
    archive.reportedPath.clear();
    for (char c : path)
        archive.reportedPath += lowerAscii(c);
    archive.entries.clear();
    archive.namePool = namePool;

    const platform::FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!file.valid())
        return false;
    const Start start = findStart(file.get());
    if (start.kind != Kind::Zip)
        return false; // ARJ archives are recognised but not read

    std::optional<CentralDirectory> directory; // read only for entries with a data descriptor
    std::size_t poolUsed = 0; // counted as the sum of (name length + 3)
    std::size_t poolOffset = 0;
    std::uint64_t at = start.offset;
    for (;;) {
        std::uint8_t header[central_header::Size];
        if (!readAt(file.get(), at, header, sizeof(std::uint32_t)))
            break;
        const std::uint32_t kind = le32(header);
        if (kind == central_header::Signature) {
            if (!readAt(file.get(), at, header, central_header::Size))
                break;
            at += central_header::Size + le16(header + central_header::NameLength)
                + le16(header + central_header::ExtraLength) + le16(header + central_header::CommentLength);
            continue;
        }
        if (kind != local_header::Signature || !readAt(file.get(), at, header, local_header::Size))
            break;

        Entry entry;
        entry.versionNeeded = le16(header + local_header::VersionNeeded);
        entry.flags = le16(header + local_header::Flags);
        entry.method = le16(header + local_header::Method);
        entry.dosTime = le16(header + local_header::DosTime);
        entry.dosDate = le16(header + local_header::DosDate);
        entry.crc = le32(header + local_header::Crc);
        entry.compressedSize = le32(header + local_header::CompressedSize);
        entry.uncompressedSize = le32(header + local_header::UncompressedSize);
        const std::size_t nameLength = le16(header + local_header::NameLength);
        const std::size_t extraLength = le16(header + local_header::ExtraLength);
        const bool hasDescriptor = entry.flags & DataDescriptorFlag;
        if (hasDescriptor && !takeStatedSizes(file.get(), at, directory, entry))
            break; // where its data ends is unknown, and so is everything after it

        if (archive.entries.size() == MaxEntries)
            return false;
        poolUsed += nameLength + 3;
        if (poolUsed > NamePoolLimit || poolOffset + nameLength + 1 > poolSize)
            return false;
        char* name = namePool + poolOffset;
        if (!readAt(file.get(), at + local_header::Size, name, nameLength))
            break;
        for (std::size_t i = 0; i < nameLength; ++i)
            name[i] = name[i] == '/' ? '\\' : lowerAscii(name[i]);
        name[nameLength] = '\0';
        entry.nameOffset = static_cast<std::uint32_t>(poolOffset);
        poolOffset += nameLength + 1;

        entry.dataOffset = at + local_header::Size + nameLength + extraLength;
        at = entry.dataOffset + entry.compressedSize;
        if (hasDescriptor)
            at += dataDescriptorSize(file.get(), at);
        archive.entries.push_back(entry);
    }
    return !archive.entries.empty();
}

} // namespace pakexp
