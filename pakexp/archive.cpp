#include "pakexp/archive.h"

#include "platform/base/little_endian.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace pakexp {
namespace {

constexpr std::uint32_t LocalHeader = 0x04034B50;
constexpr std::uint32_t CentralHeader = 0x02014B50;
constexpr std::uint32_t EndOfCentral = 0x06054B50;
constexpr std::uint16_t ArjMark = 0xEA60;
constexpr std::size_t ScanChunk = 20479;

std::uint16_t le16(const std::uint8_t* p) { return platform::readLittleEndian16(p); }
std::uint32_t le32(const std::uint8_t* p) { return platform::readLittleEndian32(p); }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads exactly `size` bytes at `offset`; false on a short read.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(into);
    while (size) {
        ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_{fd} {}
    ~FileHandle() { if (fd_ >= 0) ::close(fd_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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
        ssize_t got;
        do
            got = pread(fd, chunk.data(), ScanChunk, static_cast<off_t>(chunkStart));
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return {};
        const std::size_t size = static_cast<std::size_t>(got);
        const bool last = size < ScanChunk;
        // Chunks overlap by four bytes; the tail is looked at with the next one.
        const std::size_t stop = last ? size : size - 3;
        for (std::size_t i = 0; i < stop; ++i) {
            if (i + 4 <= size) {
                const std::uint32_t v = le32(&chunk[i]);
                if (v == LocalHeader || v == CentralHeader || v == EndOfCentral)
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

} // namespace

bool readArchive(const std::string& path, char* namePool, std::size_t poolSize, Archive& archive)
{
    archive.path = path;
    archive.reportedPath.clear();
    for (char c : path)
        archive.reportedPath += lowerAscii(c);
    archive.entries.clear();
    archive.namePool = namePool;

    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.get() < 0)
        return false;
    const Start start = findStart(file.get());
    if (start.kind != Kind::Zip)
        return false; // ARJ archives are recognised but not read

    std::size_t poolUsed = 0; // counted as the sum of (name length + 3)
    std::size_t poolOffset = 0;
    std::uint64_t at = start.offset;
    for (;;) {
        std::uint8_t signature[4];
        if (!readAt(file.get(), at, signature, 4))
            break;
        const std::uint32_t kind = le32(signature);
        if (kind == CentralHeader) {
            std::uint8_t fixed[42];
            if (!readAt(file.get(), at + 4, fixed, sizeof fixed))
                break;
            at += 4 + sizeof fixed + le16(fixed + 24) + le16(fixed + 26) + le16(fixed + 28);
            continue;
        }
        if (kind != LocalHeader)
            break;

        std::uint8_t header[26];
        if (!readAt(file.get(), at + 4, header, sizeof header))
            break;
        Entry entry;
        entry.versionNeeded = le16(header);
        entry.flags = le16(header + 2);
        entry.method = le16(header + 4);
        entry.dosTime = le16(header + 6);
        entry.dosDate = le16(header + 8);
        entry.crc = le32(header + 10);
        entry.compressedSize = le32(header + 14);
        entry.uncompressedSize = le32(header + 18);
        const std::size_t nameLength = le16(header + 22);
        const std::size_t extraLength = le16(header + 24);

        if (archive.entries.size() == MaxEntries)
            return false;
        poolUsed += nameLength + 3;
        if (poolUsed > NamePoolLimit || poolOffset + nameLength + 1 > poolSize)
            return false;
        char* name = namePool + poolOffset;
        if (!readAt(file.get(), at + 4 + sizeof header, name, nameLength))
            break;
        for (std::size_t i = 0; i < nameLength; ++i)
            name[i] = name[i] == '/' ? '\\' : lowerAscii(name[i]);
        name[nameLength] = '\0';
        entry.nameOffset = static_cast<std::uint32_t>(poolOffset);
        poolOffset += nameLength + 1;

        entry.dataOffset = at + 4 + sizeof header + nameLength + extraLength;
        at = entry.dataOffset + entry.compressedSize;
        archive.entries.push_back(entry);
    }
    return !archive.entries.empty();
}

} // namespace pakexp
