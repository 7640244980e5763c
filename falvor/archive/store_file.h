#pragma once

// A file opened for positioned reads and writes, with the flushes a store
// needs to survive a crash: every operation names its byte offset, so no
// hidden file position can send a write to the wrong place.

#include "platform/base/status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace falvor {

class StoreFile {
public:
    enum class Mode {
        ReadOnly,
        ReadWrite,
        CreateNew, // read-write; fails when the file exists
        Replace,   // read-write; an existing file is emptied
    };

    static std::optional<StoreFile> open(const std::string& path, Mode mode);

    StoreFile(StoreFile&& other) noexcept;
    StoreFile& operator=(StoreFile&& other) noexcept;
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    const std::string& path() const { return path_; }
    std::uint64_t size() const;

    // Fewer bytes than asked only at the end of the file or on an error.
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    platform::Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    platform::Status truncate(std::uint64_t size);
    // Waits until the content is on the disk.
    platform::Status sync();
    // Closes now, so a failing close can be reported.
    platform::Status close();

private:
    StoreFile(int descriptor, std::string path) : descriptor_{descriptor}, path_{std::move(path)} {}

    int descriptor_ = -1;
    std::string path_;
};

// Makes the renames and removals in a directory durable.
void syncDirectory(const std::string& directory);

} // namespace falvor
