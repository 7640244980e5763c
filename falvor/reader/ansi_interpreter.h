#pragma once

// Reads the text of an ANSI screen as a terminal of the bulletin boards
// would: printable characters land at the cursor in the current colours,
// CR, LF, tab and backspace move it, and escape sequences ("ESC [" or, as
// boards also send it, "` [") move the cursor, erase and set colours.
// Sequences it does not know are consumed without effect. Bytes go in as
// they come, in pieces of any size; the picture builds up in an AnsiGrid.

#include "falvor/reader/ansi_grid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace falvor {

class AnsiInterpreter {
public:
    explicit AnsiInterpreter(AnsiGrid& grid);

    // Feeds bytes in order. Answers false once the end-of-text byte 0x1A
    // came: nothing after it is read.
    bool feed(std::string_view bytes);

    int row() const { return row_; }
    int column() const { return column_; }

private:
    enum class State { Text, Escape, Bracket, Separator, Parameter, Quoted, Number };
    static constexpr int maxParameters = 10;

    void step(unsigned char ch);
    void parameterCharacter(unsigned char ch);
    void numberCharacter(unsigned char ch);
    void nextParameter(State next);
    void finish(unsigned char final);
    void selectGraphicRendition(std::uint16_t parameter);
    void put(unsigned char ch);
    void draw(unsigned char ch);
    std::uint16_t count() const;

    AnsiGrid& grid_;
    State state_ = State::Text;
    std::array<std::uint16_t, maxParameters> parameters_{};
    int parameterIndex_ = 0; // 0-based
    unsigned char quote_ = 0;
    int row_ = 1;
    int column_ = 1;
    int savedRow_ = 1;
    int savedColumn_ = 1;
    bool normalIntensity_ = true;
    TextColour foreground_ = TextColour::LightGrey;
    TextColour background_ = TextColour::Black;
    bool ended_ = false;
};

// The whole picture of an ANSI text.
AnsiGrid interpretAnsi(std::string_view text);
// The picture of an ANSI file, read a piece at a time up to its end or its
// first 0x1A, so a file of any size costs no more than the grid. Nothing
// when the file cannot be opened or read.
std::optional<AnsiGrid> readAnsiFile(const std::string& path);

} // namespace falvor
