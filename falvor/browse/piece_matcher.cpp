#include "falvor/browse/piece_matcher.h"

#include <algorithm>
#include <cstring>

namespace falvor {
namespace {

bool contains(const void* haystack, std::size_t length, std::string_view needle)
{
    return length >= needle.size() && ::memmem(haystack, length, needle.data(), needle.size()) != nullptr;
}

} // namespace

void foldLetters(std::span<std::uint8_t> bytes)
{
    // Branch-free, so the compiler turns it into vector instructions.
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(byte - (static_cast<std::uint8_t>(byte - 'a') < 26 ? 'a' - 'A' : 0));
}

std::string foldLetters(std::string_view text)
{
    std::string folded{text};
    foldLetters(std::span{reinterpret_cast<std::uint8_t*>(folded.data()), folded.size()});
    return folded;
}

PieceMatcher::PieceMatcher(std::string needle)
    : needle_{std::move(needle)}
{
    tail_.reserve(needle_.size());
    seam_.reserve(2 * needle_.size());
}

void PieceMatcher::restart()
{
    tail_.clear();
    found_ = false;
}

void PieceMatcher::feed(const std::uint8_t* piece, std::size_t length)
{
    if (found_ || length == 0)
        return;
    const std::size_t keep = needle_.size() - 1;
    const auto* text = reinterpret_cast<const char*>(piece);
    if (!tail_.empty()) {
        seam_.assign(tail_);
        seam_.append(text, std::min(length, keep));
        if (contains(seam_.data(), seam_.size(), needle_)) {
            found_ = true;
            return;
        }
    }
    if (contains(piece, length, needle_)) {
        found_ = true;
        return;
    }
    if (length >= keep) {
        tail_.assign(text + length - keep, keep);
    } else {
        tail_.append(text, length);
        if (tail_.size() > keep)
            tail_.erase(0, tail_.size() - keep);
    }
}

} // namespace falvor
