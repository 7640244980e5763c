#pragma once

#include "pakexp/progress.h"

#include <cstddef>
#include <cstdint>

namespace pakexp {

// Where a decoder's output goes: each piece is added to the CRC-32,
// written to the output file and, when `reportPieces`, counted and
// reported as progress. The entry's stated size is also a cap: a piece
// that would take the file past it is refused, so damaged or hostile data
// can never write more than the archive announced.
class OutputSink {
public:
    OutputSink(int fd, std::uint64_t statedSize, Progress& progress, bool reportPieces = true);

    // False (and nothing more is written) once a write has failed or a
    // piece went past the stated size.
    bool write(const std::uint8_t* data, std::size_t size);

    std::uint32_t crc() const { return crc_; }
    std::uint64_t written() const { return written_; }
    // True when the decoder produced more than the stated size.
    bool overflowed() const { return overflowed_; }

private:
    int fd_;
    std::uint64_t statedSize_;
    Progress& progress_;
    bool reportPieces_;
    std::uint32_t crc_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
    bool overflowed_ = false;
};

// How a decoder ended.
enum class Decoded {
    Complete,    // the stream ended where it should
    Damaged,     // invalid codes, the data ended too early or gave too much
    WriteFailed, // the output file could not take the bytes
    NoMemory,    // the decoder's own buffers could not be allocated
};

} // namespace pakexp
