#include "tools/shrink/file_io.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace shrink_tool {

bool readExactly(int fd, std::uint64_t offset, std::uint64_t size, std::string& into)
{
    into.assign(static_cast<std::size_t>(size), '\0');
    for (std::size_t done = 0; done < into.size();) {
        const ssize_t got = pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size) {
        const ssize_t put = write(fd, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool writeAt(int fd, std::uint64_t offset, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to)
{
    std::string chunk;
    while (size) {
        const std::uint64_t piece = size < 65536 ? size : 65536;
        if (!readExactly(from, offset, piece, chunk) || !writeAll(to, chunk.data(), chunk.size()))
            return false;
        offset += piece;
        size -= piece;
    }
    return true;
}

bool currentEnd(int fd, std::uint64_t& offset)
{
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0)
        return false;
    offset = static_cast<std::uint64_t>(at);
    return true;
}

} // namespace shrink_tool
