#include "falvor/archive/store_file.h"

#include "platform/base/fd_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace falvor {
namespace {

platform::Status failure(const char* what, const std::string& path)
{
    return platform::Status::failure(std::string{"Cannot "} + what + " " + path + ": " + std::strerror(errno));
}

int openFlags(StoreFile::Mode mode)
{
    switch (mode) {
    case StoreFile::Mode::ReadOnly:
        return O_RDONLY;
    case StoreFile::Mode::ReadWrite:
        return O_RDWR;
    case StoreFile::Mode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL;
    case StoreFile::Mode::Replace:
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

} // namespace

std::optional<StoreFile> StoreFile::open(const std::string& path, Mode mode)
{
    const int descriptor = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status{};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return StoreFile{descriptor, path};
}

StoreFile::StoreFile(StoreFile&& other) noexcept
    : descriptor_{std::exchange(other.descriptor_, -1)}
    , path_{std::move(other.path_)}
{
}

StoreFile& StoreFile::operator=(StoreFile&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

StoreFile::~StoreFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::uint64_t StoreFile::size() const
{
    struct stat status{};
    if (::fstat(descriptor_, &status) != 0)
        return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t StoreFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    return platform::readFullyAt(descriptor_, offset, buffer.data(), buffer.size()).value_or(0);
}

platform::Status StoreFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    if (!platform::writeFullyAt(descriptor_, offset, bytes.data(), bytes.size()))
        return failure("write", path_);
    return platform::Status::success();
}

platform::Status StoreFile::truncate(std::uint64_t size)
{
    if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0)
        return failure("shorten", path_);
    return platform::Status::success();
}

platform::Status StoreFile::sync()
{
    if (::fsync(descriptor_) != 0)
        return failure("flush", path_);
    return platform::Status::success();
}

platform::Status StoreFile::close()
{
    const int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0)
        return failure("close", path_);
    return platform::Status::success();
}

void syncDirectory(const std::string& directory)
{
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace falvor
