#pragma once

// A read-only or appending stdio file with the two operations the packet
// readers need: its size and positioned reads that never run past its end.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace falvor {

class BinaryFile {
public:
    // Buffered reads suit a file read from start to end; a reader that
    // jumps from place to place (one message at a time) reads exactly what
    // it asks for, not a stdio buffer around it.
    enum class Reads { Buffered, Exact };

    // Nothing when the file cannot be opened for reading.
    static std::optional<BinaryFile> openForReading(const std::string& path, Reads reads = Reads::Buffered);

    // Asked afresh each time, so a file that grows is seen whole.
    std::uint64_t size() const;
    // Reads up to buffer.size() bytes at `offset`; answers how many were
    // read (fewer at the end of the file, 0 past it or on an error).
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit BinaryFile(std::FILE* file) : file_{file} {}

    std::unique_ptr<std::FILE, Closer> file_;
};

} // namespace falvor
