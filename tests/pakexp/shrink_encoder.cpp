#include "tests/pakexp/legacy_encoders.h"

#include "tests/pakexp/bit_writer.h"

#include <unordered_map>
#include <vector>

namespace pakexp_test {
namespace {

// The same table a decoder keeps, updated at the same moments.
class ShrinkEncoder {
public:
    ShrinkEncoder() : prefix_(8192, Free), suffix_(8192, 0) {}

    std::string run(const std::string& data, ShrinkOptions options)
    {
        if (data.empty())
            return {};
        unsigned current = static_cast<std::uint8_t>(data[0]);
        std::size_t emitted = 0;
        for (std::size_t i = 1; i < data.size(); ++i) {
            const std::uint8_t c = static_cast<std::uint8_t>(data[i]);
            auto found = codes_.find(key(current, c));
            if (found != codes_.end()) {
                current = found->second;
                continue;
            }
            emit(current);
            ++emitted;
            // The decoder adds (current, c) only when it reads the next
            // code, so a clear goes between the two.
            if (nextFree_ >= 8192 || (options.clearEvery && emitted % options.clearEvery == 0)) {
                emit(256, false);
                emit(2, false);
                partialClear();
            }
            add(current, c);
            current = c;
        }
        emit(current);
        return bits_.take();
    }

private:
    static constexpr std::uint16_t Free = 0xFFFF;
    static std::uint32_t key(unsigned prefix, std::uint8_t c) { return prefix << 8 | c; }

    void emit(unsigned code, bool grow = true)
    {
        while (grow && code >= (1u << codeSize_)) {
            bits_.put(256, codeSize_);
            bits_.put(1, codeSize_);
            ++codeSize_;
        }
        bits_.put(code, codeSize_);
    }

    void add(unsigned prefix, std::uint8_t c)
    {
        if (nextFree_ >= 8192)
            return;
        prefix_[nextFree_] = static_cast<std::uint16_t>(prefix);
        suffix_[nextFree_] = c;
        codes_[key(prefix, c)] = static_cast<std::uint16_t>(nextFree_);
        while (nextFree_ < 8192 && prefix_[nextFree_] != Free)
            ++nextFree_;
    }

    void partialClear()
    {
        std::vector<bool> isPrefix(8192, false);
        for (unsigned code = 257; code < 8192; ++code)
            if (prefix_[code] != Free)
                isPrefix[prefix_[code]] = true;
        for (unsigned code = 257; code < 8192; ++code)
            if (prefix_[code] != Free && !isPrefix[code]) {
                codes_.erase(key(prefix_[code], suffix_[code]));
                prefix_[code] = Free;
            }
        nextFree_ = 257;
        while (nextFree_ < 8192 && prefix_[nextFree_] != Free)
            ++nextFree_;
    }

    std::vector<std::uint16_t> prefix_;
    std::vector<std::uint8_t> suffix_;
    std::unordered_map<std::uint32_t, std::uint16_t> codes_;
    unsigned nextFree_ = 257;
    unsigned codeSize_ = 9;
    BitWriter bits_;
};

} // namespace

std::string shrink(const std::string& data, ShrinkOptions options)
{
    return ShrinkEncoder{}.run(data, options);
}

} // namespace pakexp_test
