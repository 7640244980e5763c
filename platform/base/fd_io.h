#pragma once

// Whole reads and writes on file descriptors, and a descriptor that closes
// itself. A signal that interrupts a call (EINTR) never shows as a failure:
// the call is made again. Every other failure leaves errno as the system
// call set it.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// Runs `call` (a system call returning a negative value on failure) again
// for as long as a signal interrupts it; answers its last result.
template <typename Call>
auto retryOnInterrupt(Call call)
{
    for (;;) {
        const auto result = call();
        if (!(result < 0 && errno == EINTR))
            return result;
    }
}

// Owns one open descriptor and closes it when it goes; -1 owns nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_{fd} {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_{other.release()} {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release();
    // Closes now and tells whether the data reached the file system
    // (false with errno set when close failed or nothing was owned).
    bool close();

private:
    int fd_;
};

// Reads from the file position until `size` bytes are in or the file ends.
// Answers the count (less than `size` only at the end of the file), or
// nothing on a read error.
std::optional<std::size_t> readFully(int fd, void* into, std::size_t size);
// The same from `offset` on, leaving the file position alone.
std::optional<std::size_t> readFullyAt(int fd, std::uint64_t offset, void* into, std::size_t size);

// Writes all of `size` bytes at the file position. False when the file
// takes fewer (disk full, quota, I/O error); errno tells why, ENOSPC when
// the system took nothing and gave no reason.
bool writeFully(int fd, const void* data, std::size_t size);
// The same at `offset`, leaving the file position alone.
bool writeFullyAt(int fd, std::uint64_t offset, const void* data, std::size_t size);

} // namespace platform
