#include "pakexp/entry_input.h"

#include "platform/base/fd_io.h"

#include <algorithm>
#include <cstring>

namespace pakexp {

EntryInput::EntryInput(int fd, std::uint64_t offset, std::uint64_t size, std::uint8_t* buffer,
                       std::size_t capacity)
    : fd_{fd}
    , offset_{offset}
    , remaining_{size}
    , buffer_{buffer}
    , capacity_{capacity}
{
}

bool EntryInput::fill(const std::uint8_t*& pos, const std::uint8_t*& end)
{
    std::size_t kept = pos && end > pos ? static_cast<std::size_t>(end - pos) : 0;
    if (kept)
        std::memmove(buffer_, pos, kept);
    pos = buffer_;
    end = buffer_ + kept;
    if (remaining_ == 0 || failed_ || kept >= capacity_)
        return false;
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(capacity_ - kept, remaining_));
    const std::optional<std::size_t> got = platform::readFullyAt(fd_, offset_, buffer_ + kept, want);
    if (!got || *got == 0) {
        // A short archive (sizes that lie) just ends the data; only a real
        // read error is remembered.
        failed_ = !got;
        remaining_ = 0;
        return false;
    }
    offset_ += *got;
    remaining_ -= *got;
    end += *got;
    return true;
}

bool BitReader::ensure(unsigned n)
{
    while (count_ < n) {
        if (pos_ == end_ && !input_.fill(pos_, end_)) {
            count_ += 8;
            padding_ += 8;
            continue;
        }
        bits_ |= std::uint64_t{*pos_++} << count_;
        count_ += 8;
    }
    return count_ - padding_ >= n;
}

void BitReader::skip(unsigned n)
{
    if (n > count_ - padding_)
        overrun_ = true;
    bits_ >>= n;
    count_ -= n;
    padding_ = std::min(padding_, count_);
}

} // namespace pakexp
