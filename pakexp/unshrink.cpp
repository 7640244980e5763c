#include "pakexp/unshrink.h"

#include <algorithm>
#include <cstring>

namespace pakexp {
namespace {

constexpr unsigned CodeCount = 8192;
constexpr unsigned Control = 256;
constexpr unsigned FirstFree = 257;
constexpr unsigned MaxCodeSize = 13;
constexpr std::uint16_t Free = 0xFFFF;

class Unshrinker {
public:
    Unshrinker(EntryInput& input, OutputSink& output, std::uint64_t size, std::uint8_t* work,
               std::uint8_t* buffer, std::size_t bufferSize)
        : bits_{input}
        , output_{output}
        , size_{size}
        , prefix_{reinterpret_cast<std::uint16_t*>(work)}
        , suffix_{work + CodeCount * 2}
        , stack_{work + CodeCount * 3}
        , marks_{work + CodeCount * 4}
        , buffer_{buffer}
        , limit_{static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, std::max<std::uint64_t>(size, 1)))}
    {
        for (unsigned c = 0; c < CodeCount; ++c) {
            prefix_[c] = c < Control ? 0 : Free;
            suffix_[c] = static_cast<std::uint8_t>(c);
        }
    }

    Decoded run();

private:
    bool inUse(unsigned code) const { return code < Control || (code > Control && prefix_[code] != Free); }
    void findNextFree()
    {
        while (nextFree_ < CodeCount && prefix_[nextFree_] != Free)
            ++nextFree_;
    }
    void add(unsigned prefix, std::uint8_t suffix)
    {
        if (nextFree_ >= CodeCount)
            return; // full until the next partial clear
        prefix_[nextFree_] = static_cast<std::uint16_t>(prefix);
        suffix_[nextFree_] = suffix;
        ++nextFree_;
        findNextFree();
    }
    void partialClear();
    // Puts the string of `code` on the stack, last byte first; the count of
    // bytes, or 0 when the chain is broken.
    unsigned expand(unsigned code);
    bool put(const std::uint8_t* stackTop, unsigned length);
    bool flush();

    BitReader bits_;
    OutputSink& output_;
    std::uint64_t size_;
    std::uint64_t produced_ = 0;
    std::uint16_t* prefix_;
    std::uint8_t* suffix_;
    std::uint8_t* stack_;
    std::uint8_t* marks_;
    std::uint8_t* buffer_;
    std::size_t limit_;
    std::size_t filled_ = 0;
    unsigned nextFree_ = FirstFree;
};

void Unshrinker::partialClear()
{
    // Only codes that are the prefix of another stay. The last code read
    // may go too, although the entry that extends it is still to come: that
    // entry then points at whatever takes the freed code's place, as it does
    // for the encoder.
    std::memset(marks_, 0, CodeCount);
    for (unsigned c = FirstFree; c < CodeCount; ++c)
        if (prefix_[c] != Free)
            marks_[prefix_[c]] = 1;
    for (unsigned c = FirstFree; c < CodeCount; ++c)
        if (!marks_[c])
            prefix_[c] = Free;
    nextFree_ = FirstFree;
    findNextFree();
}

unsigned Unshrinker::expand(unsigned code)
{
    // Locals: stores through the byte pointer would otherwise make the
    // compiler reload the tables' addresses at every step.
    const std::uint16_t* const prefix = prefix_;
    const std::uint8_t* const suffix = suffix_;
    std::uint8_t* const stack = stack_;
    unsigned length = 0;
    while (code >= FirstFree) {
        if (prefix[code] == Free || length >= CodeCount - 1)
            return 0;
        stack[length++] = suffix[code];
        code = prefix[code];
    }
    if (code == Control)
        return 0;
    stack[length++] = static_cast<std::uint8_t>(code);
    return length;
}

bool Unshrinker::flush()
{
    if (filled_ && !output_.write(buffer_, filled_))
        return false;
    filled_ = 0;
    return true;
}

bool Unshrinker::put(const std::uint8_t* stack, unsigned length)
{
    while (length) {
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>(length, limit_ - filled_));
        std::uint8_t* to = buffer_ + filled_;
        for (unsigned i = 0; i < n; ++i)
            to[i] = stack[length - 1 - i];
        length -= n;
        filled_ += n;
        produced_ += n;
        if (filled_ == limit_ && !flush())
            return false;
    }
    return true;
}

Decoded Unshrinker::run()
{
    unsigned codeSize = 9;
    unsigned previous = CodeCount; // none yet
    while (produced_ < size_ && bits_.ensure(codeSize)) {
        const unsigned code = bits_.read(codeSize);
        if (code == Control) {
            if (!bits_.ensure(codeSize))
                break;
            const unsigned command = bits_.read(codeSize);
            if (command == 1 && codeSize < MaxCodeSize)
                ++codeSize;
            else if (command == 2)
                partialClear();
            else
                return Decoded::Damaged;
            continue;
        }
        unsigned length;
        if (previous == CodeCount) {
            if (code >= Control)
                return Decoded::Damaged;
            length = expand(code);
        } else if (inUse(code)) {
            length = expand(code);
            if (length == 0)
                return Decoded::Damaged;
            add(previous, stack_[length - 1]);
        } else if (code == nextFree_) {
            // The code being defined right now: the previous string plus its own first byte.
            const unsigned previousLength = expand(previous);
            if (previousLength == 0)
                return Decoded::Damaged;
            add(previous, stack_[previousLength - 1]);
            length = expand(code);
            if (length == 0)
                return Decoded::Damaged;
        } else {
            return Decoded::Damaged;
        }
        if (!put(stack_, length))
            return Decoded::WriteFailed;
        previous = code;
    }
    if (!flush())
        return Decoded::WriteFailed;
    return produced_ < size_ ? Decoded::Damaged : Decoded::Complete;
}

} // namespace

Decoded unshrink(EntryInput& input, OutputSink& output, std::uint64_t size, std::uint8_t* work,
                 std::uint8_t* buffer, std::size_t bufferSize)
{
    return Unshrinker{input, output, size, work, buffer, bufferSize}.run();
}

} // namespace pakexp
