#pragma once

#include "pakexp/progress.h"

#include <cstddef>
#include <cstdint>

namespace pakexp {

// Where a decoder's output goes: each piece is added to the CRC-32,
// written to the output file and, when `reportPieces`, counted and
// reported as progress.
class OutputSink {
public:
    OutputSink(int fd, std::uint64_t fileSize, Progress& progress, bool reportPieces = true);

    // False (and nothing more is written) once a write has failed.
    bool write(const std::uint8_t* data, std::size_t size);

    std::uint32_t crc() const { return crc_; }
    std::uint64_t written() const { return written_; }
    bool failed() const { return failed_; }

private:
    int fd_;
    std::uint64_t fileSize_;
    Progress& progress_;
    bool reportPieces_;
    std::uint32_t crc_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

// How a decoder ended.
enum class Decoded {
    Complete,    // the stream ended where it should
    Damaged,     // invalid codes, or the data ended too early
    WriteFailed, // the output file could not take the bytes
    NoMemory,    // the decoder's own buffers could not be allocated
};

} // namespace pakexp
