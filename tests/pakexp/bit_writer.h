#pragma once

#include <cstdint>
#include <string>

namespace pakexp_test {

// Writes bits least significant first, as Shrink and Implode read them.
class BitWriter {
public:
    void put(std::uint32_t value, unsigned bits)
    {
        for (unsigned i = 0; i < bits; ++i) {
            if (used_ == 0)
                out_ += '\0';
            if ((value >> i) & 1)
                out_.back() = static_cast<char>(out_.back() | (1 << used_));
            used_ = (used_ + 1) & 7;
        }
    }
    void putByte(std::uint8_t byte) { put(byte, 8); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    unsigned used_ = 0;
};

} // namespace pakexp_test
