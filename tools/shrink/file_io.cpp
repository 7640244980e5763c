#include "tools/shrink/file_io.h"

#include "platform/base/fd_io.h"

#include <unistd.h>

namespace shrink_tool {

bool readExactly(int fd, std::uint64_t offset, std::uint64_t size, std::string& into)
{
    into.assign(static_cast<std::size_t>(size), '\0');
    return platform::readFullyAt(fd, offset, into.data(), into.size()) == into.size();
}

bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to)
{
    std::string chunk;
    while (size) {
        const std::uint64_t piece = size < 65536 ? size : 65536;
        if (!readExactly(from, offset, piece, chunk) || !platform::writeFully(to, chunk.data(), chunk.size()))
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
