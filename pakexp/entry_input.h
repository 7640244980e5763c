#pragma once

#include <cstddef>
#include <cstdint>

namespace pakexp {

// The compressed bytes of one entry, read from the archive in chunks into
// the input buffer and never beyond the entry's compressed size. A reader
// keeps its own position [pos, end) inside the buffer and calls fill() when
// it runs low.
class EntryInput {
public:
    EntryInput(int fd, std::uint64_t offset, std::uint64_t size, std::uint8_t* buffer,
               std::size_t capacity);

    // Moves the unread bytes [pos, end) to the front of the buffer and reads
    // more behind them. False when nothing more could be read.
    bool fill(const std::uint8_t*& pos, const std::uint8_t*& end);

    // A read that failed is an error, unlike the end of the entry's data.
    bool readFailed() const { return failed_; }

private:
    int fd_;
    std::uint64_t offset_;
    std::uint64_t remaining_;
    std::uint8_t* buffer_;
    std::size_t capacity_;
    bool failed_ = false;
};

// Reads bits least significant first, as Shrink and Implode pack them.
// Past the end it delivers zero bits and remembers that it did.
class BitReader {
public:
    explicit BitReader(EntryInput& input) : input_{input} {}

    // Makes `n` (at most 32) bits available; false when the entry's data
    // ended before they were all real.
    bool ensure(unsigned n);
    std::uint32_t peek(unsigned n) const { return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << n) - 1)); }
    void skip(unsigned n);
    std::uint32_t read(unsigned n)
    {
        ensure(n);
        std::uint32_t value = peek(n);
        skip(n);
        return value;
    }
    // True once a zero bit from beyond the end has been consumed.
    bool overrun() const { return overrun_; }

private:
    EntryInput& input_;
    const std::uint8_t* pos_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
    unsigned padding_ = 0; // zero bits at the top of bits_ that are not data
    bool overrun_ = false;
};

} // namespace pakexp
