#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace pakexp {

// What the central directory states about an entry whose local header
// leaves it to a data descriptor.
struct StatedSizes {
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};

// The central directory's CRC-32 and sizes of every entry, by the file
// offset of its local header. Offsets are taken relative to where the
// directory really lies, so ZIP data behind a self-extractor stub is found
// too.
class CentralDirectory {
public:
    // Nothing when the file has no end record or its directory cannot be
    // read whole.
    static std::optional<CentralDirectory> read(int fd);

    const StatedSizes* find(std::uint64_t localHeaderOffset) const;

private:
    std::map<std::uint64_t, StatedSizes> entries_;
};

} // namespace pakexp
