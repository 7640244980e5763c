#pragma once

// Finding a string in text that arrives in pieces (a message's header, then
// its text a stretch at a time), case folded already, without copying the
// pieces: only the few bytes around each seam are looked at twice.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace falvor {

// Upper-cases the letters a-z in place; every other byte stays as it is.
void foldLetters(std::span<std::uint8_t> bytes);
std::string foldLetters(std::string_view text);

class PieceMatcher {
public:
    // `needle` is folded already and not empty.
    explicit PieceMatcher(std::string needle);

    // Starts on a new text: nothing fed, nothing found.
    void restart();
    // The next piece, adjoining the one fed before it.
    void feed(const std::uint8_t* piece, std::size_t length);
    bool found() const { return found_; }

private:
    std::string needle_;
    // The end of what was fed so far, shorter than the needle: a match may
    // start in it and end in the next piece.
    std::string tail_;
    // The tail and the next piece's start, searched for matches across the
    // seam; kept so no piece allocates.
    std::string seam_;
    bool found_ = false;
};

} // namespace falvor
