#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pakexp {

// One local header of the archive.
struct Entry {
    std::uint32_t nameOffset = 0; // into the name pool
    std::uint64_t dataOffset = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    bool selected = false;
    bool crcError = false;
};

constexpr std::size_t MaxEntries = 1585;
constexpr std::size_t NamePoolLimit = 65534; // sum over entries of (name length + 3)

// The entries of a ZIP archive. Names live in the caller's name pool, lower
// case, "\" between directories, NUL-terminated.
struct Archive {
    std::string path;         // as opened
    std::string reportedPath; // lower case, for progress messages
    std::vector<Entry> entries;
    const char* namePool = nullptr;

    const char* name(const Entry& entry) const { return namePool + entry.nameOffset; }
};

// Finds the ZIP data in the file (also behind a self-extractor stub) and
// reads its local headers. False when the file cannot be read, holds no ZIP
// data or no entries, or has too many entries or too long names.
bool readArchive(const std::string& path, char* namePool, std::size_t poolSize, Archive& archive);

} // namespace pakexp
