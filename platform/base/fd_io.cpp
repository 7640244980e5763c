/*
 * Implements whole reads and writes and the self-closing descriptor. Each of the four public
 * transfers hands a lambda to transferFully, which loops until the buffer is done, a call returns
 * 0, or one fails. The positional variants use the running count to advance their offset. Writes
 * pass through wroteAll, which gives a short count a reason in errno.
 */
#include "platform/base/fd_io.h"

#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// One loop for the four transfers: `transfer(buffer, size, done)` moves up
// to `size` bytes starting `done` bytes in and answers the system call's
// result. Stops at the first 0 (end of file, or a write that took nothing).
template <typename Byte, typename Transfer>
std::optional<std::size_t> transferFully(Byte* buffer, std::size_t size, Transfer transfer)
{
    std::size_t done = 0;
    while (done < size) {
        // Each call asks only for the bytes still missing, and an interrupted call is repeated
        // rather than ending the loop.
        const ssize_t moved = retryOnInterrupt([&] { return transfer(buffer + done, size - done, done); });
        if (moved < 0)
            return std::nullopt;
        // A zero return ends the loop with the partial count: asking 100 bytes of a 60-byte file
        // answers 60.
        if (moved == 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

bool wroteAll(std::optional<std::size_t> written, std::size_t size)
{
    // A short write that raised no error has no errno of its own, so ENOSPC is set; a failed write
    // keeps the errno it set.
    if (written && *written < size)
        errno = ENOSPC;
    return written == size;
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this check, a self-move would close the descriptor and then keep its dead number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release()
{
    return std::exchange(fd_, -1);
}

bool FileDescriptor::close()
{
    // Releasing first leaves the object owning nothing even when close fails, so the destructor
    // never closes it twice.
    const int fd = release();
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    return ::close(fd) == 0;
}

std::optional<std::size_t> readFully(int fd, void* into, std::size_t size)
{
    return transferFully(static_cast<char*>(into), size,
                         [fd](char* at, std::size_t count, std::size_t) { return ::read(fd, at, count); });
}

std::optional<std::size_t> readFullyAt(int fd, std::uint64_t offset, void* into, std::size_t size)
{
    return transferFully(static_cast<char*>(into), size, [fd, offset](char* at, std::size_t count, std::size_t done) {
        // The offset moves with the count: from offset 1000 with 300 bytes already in, the next
        // pread starts at 1300.
        return ::pread(fd, at, count, static_cast<off_t>(offset + done));
    });
}

bool writeFully(int fd, const void* data, std::size_t size)
{
    return wroteAll(transferFully(static_cast<const char*>(data), size,
                                  [fd](const char* at, std::size_t count, std::size_t) { return ::write(fd, at, count); }),
                    size);
}

bool writeFullyAt(int fd, std::uint64_t offset, const void* data, std::size_t size)
{
    return wroteAll(transferFully(static_cast<const char*>(data), size,
                                  [fd, offset](const char* at, std::size_t count, std::size_t done) {
                                      return ::pwrite(fd, at, count, static_cast<off_t>(offset + done));
                                  }),
                    size);
}

} // namespace platform
