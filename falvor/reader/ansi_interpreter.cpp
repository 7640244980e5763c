#include "falvor/reader/ansi_interpreter.h"

#include <algorithm>
#include <fstream>

namespace falvor {
namespace {

constexpr unsigned char escape = 0x1B;
constexpr unsigned char backQuote = '`'; // boards send it for ESC too
constexpr unsigned char endOfText = 0x1A;
constexpr unsigned char backspace = 0x08;
constexpr unsigned char tab = 0x09;
constexpr int tabWidth = 8;
// A tab this far right does nothing.
constexpr int lastTabColumn = 70;
// What "erase" blanks: one screen width from the cursor.
constexpr int eraseWidth = 80;
constexpr int maxColumn = 65535;
constexpr std::size_t readPiece = 64 * 1024;

bool isDigit(unsigned char ch)
{
    return ch >= '0' && ch <= '9';
}

// Each colour code picks one of two palette entries: the first in normal
// intensity, the second in bright.
struct ForegroundCode {
    std::uint16_t code;
    TextColour normal;
    TextColour bright;
};
constexpr ForegroundCode foregroundCodes[] = {
    {31, TextColour::DarkRed, TextColour::LightRed},
    {32, TextColour::DarkGreen, TextColour::LightGreen},
    {33, TextColour::Brown, TextColour::Yellow},
    {34, TextColour::DarkBlue, TextColour::LightBlue},
    {35, TextColour::DarkMagenta, TextColour::LightMagenta},
    {36, TextColour::DarkCyan, TextColour::LightCyan},
    {37, TextColour::White, TextColour::White},
};

struct BackgroundCode {
    std::uint16_t code;
    TextColour colour;
};
// The other background codes (45-47) change nothing.
constexpr BackgroundCode backgroundCodes[] = {
    {40, TextColour::Black}, {41, TextColour::DarkRed},  {42, TextColour::Black},
    {43, TextColour::Black}, {44, TextColour::DarkBlue},
};

} // namespace

AnsiInterpreter::AnsiInterpreter(AnsiGrid& grid)
    : grid_{grid}
{
}

bool AnsiInterpreter::feed(std::string_view bytes)
{
    for (const char byte : bytes) {
        if (ended_)
            break;
        step(static_cast<unsigned char>(byte));
    }
    grid_.setCursorRow(row_);
    return !ended_;
}

void AnsiInterpreter::step(unsigned char ch)
{
    if (ch == endOfText) {
        ended_ = true;
        return;
    }
    if (ch == backQuote)
        ch = escape;
    // Line ends and ESC act inside a sequence too, without ending it.
    switch (ch) {
    case '\r':
        column_ = 1;
        return;
    case '\n':
        row_ = std::min(row_ + 1, AnsiGrid::maxRows);
        return;
    case escape:
        state_ = State::Escape;
        return;
    default:
        break;
    }
    switch (state_) {
    case State::Text:
        put(ch);
        return;
    case State::Escape:
        if (ch == '[') {
            parameters_.fill(0);
            parameterIndex_ = 0;
            state_ = State::Bracket;
        } else {
            state_ = State::Text;
            put(ch);
        }
        return;
    case State::Bracket:
        if (ch == '=' || ch == '?') {
            state_ = State::Separator; // private prefixes mean nothing here
            return;
        }
        parameterCharacter(ch);
        return;
    case State::Separator:
    case State::Parameter:
        parameterCharacter(ch);
        return;
    case State::Quoted:
        // Quoted strings are read past; they change nothing.
        if (ch == quote_)
            state_ = State::Parameter;
        return;
    case State::Number:
        numberCharacter(ch);
        return;
    }
}

void AnsiInterpreter::parameterCharacter(unsigned char ch)
{
    if (isDigit(ch)) {
        parameters_[parameterIndex_] = ch - '0';
        state_ = State::Number;
    } else if (ch == ';') {
        nextParameter(State::Separator);
    } else if (ch == '"' || ch == '\'') {
        quote_ = ch;
        state_ = State::Quoted;
    } else {
        state_ = State::Text;
        finish(ch);
    }
}

void AnsiInterpreter::numberCharacter(unsigned char ch)
{
    if (isDigit(ch)) {
        // Parameters are 16-bit: larger numbers wrap as they always did.
        parameters_[parameterIndex_] = static_cast<std::uint16_t>(parameters_[parameterIndex_] * 10 + (ch - '0'));
    } else if (ch == ';') {
        nextParameter(State::Parameter);
    } else {
        state_ = State::Text;
        finish(ch);
    }
}

void AnsiInterpreter::nextParameter(State next)
{
    parameterIndex_ = std::min(parameterIndex_ + 1, maxParameters - 1);
    state_ = next;
}

std::uint16_t AnsiInterpreter::count() const
{
    return std::max<std::uint16_t>(parameters_[0], 1);
}

void AnsiInterpreter::finish(unsigned char final)
{
    switch (final) {
    case 'A':
        row_ = std::max(row_ - count(), 1);
        break;
    case 'B':
        row_ = std::min(row_ + count(), AnsiGrid::maxRows);
        break;
    case 'C':
        column_ = std::min(column_ + count(), maxColumn);
        break;
    case 'D':
        column_ = std::max(column_ - count(), 1);
        break;
    case 'H':
    case 'f':
        row_ = std::max<int>(parameters_[0], 1);
        column_ = std::max<int>(parameters_[1], 1);
        break;
    case 'J':
    case 'K':
        // Only erasing from the cursor shows; clearing the whole screen
        // (2J) leaves the picture as it is.
        if (parameters_[0] == 0) {
            const int start = column_;
            for (int blank = 0; blank < eraseWidth; ++blank)
                draw(' ');
            column_ = start;
        }
        break;
    case 'm':
        for (int index = 0; index <= parameterIndex_; ++index)
            selectGraphicRendition(parameters_[index]);
        break;
    case 's':
        savedRow_ = row_;
        savedColumn_ = column_;
        break;
    case 'u':
        row_ = savedRow_;
        column_ = savedColumn_;
        break;
    default:
        break;
    }
}

void AnsiInterpreter::selectGraphicRendition(std::uint16_t parameter)
{
    // Intensity applies to the colour codes that follow, not to the
    // colour already chosen; "reset" keeps the colours.
    if (parameter == 0) {
        normalIntensity_ = true;
        return;
    }
    if (parameter == 1) {
        normalIntensity_ = false;
        return;
    }
    for (const ForegroundCode& code : foregroundCodes) {
        if (code.code == parameter)
            foreground_ = normalIntensity_ ? code.normal : code.bright;
    }
    for (const BackgroundCode& code : backgroundCodes) {
        if (code.code == parameter)
            background_ = code.colour;
    }
}

void AnsiInterpreter::put(unsigned char ch)
{
    if (ch == backspace) {
        column_ = std::max(column_ - 1, 1);
        grid_.put(row_, column_, AnsiCell{' ', textAttribute(foreground_, background_)});
        return;
    }
    if (ch == tab) {
        if (column_ > lastTabColumn)
            return;
        do
            ++column_;
        while (column_ % tabWidth != 1);
        return;
    }
    draw(ch);
}

// There is no wrap at the right edge: characters go on to the right,
// past what the grid keeps.
void AnsiInterpreter::draw(unsigned char ch)
{
    grid_.put(row_, column_, AnsiCell{ch, textAttribute(foreground_, background_)});
    column_ = std::min(column_ + 1, maxColumn);
}

AnsiGrid interpretAnsi(std::string_view text)
{
    AnsiGrid grid;
    AnsiInterpreter{grid}.feed(text);
    return grid;
}

std::optional<AnsiGrid> readAnsiFile(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    AnsiGrid grid;
    AnsiInterpreter interpreter{grid};
    std::string piece(readPiece, '\0');
    while (file) {
        file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(file.gcount());
        if (!interpreter.feed(std::string_view{piece}.substr(0, got)))
            return grid;
    }
    if (file.bad())
        return std::nullopt;
    return grid;
}

} // namespace falvor
