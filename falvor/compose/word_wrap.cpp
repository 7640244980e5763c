#include "falvor/compose/word_wrap.h"

#include <algorithm>

namespace falvor {
namespace {

// Columns are counted from 1; column c is text[c - 1].
bool isSpaceAt(std::string_view text, std::size_t column)
{
    return text[column - 1] == ' ';
}

std::size_t backOverSpaces(std::string_view text, std::size_t column)
{
    while (column > 0 && isSpaceAt(text, column))
        --column;
    return column;
}

// The column the line ends at (0: an empty line).
std::size_t breakColumn(std::string_view text, std::size_t width)
{
    // The end of the word that reaches column `width`.
    std::size_t column = width;
    while (column <= text.size() && !isSpaceAt(text, column))
        ++column;
    column = backOverSpaces(text, column - 1);
    if (column <= width)
        return column;
    // That word crosses the limit: the line ends before it.
    while (column > 0 && !isSpaceAt(text, column))
        --column;
    if (column == 0)
        return width; // one word longer than the width
    return backOverSpaces(text, column);
}

} // namespace

WrapSplit wordWrapSplit(std::string_view text, std::size_t width)
{
    width = std::max<std::size_t>(width, 1);
    if (text.size() <= width)
        return {std::string{text}, {}};
    const std::size_t end = breakColumn(text, width);
    auto rest = text.substr(end);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return {std::string{text.substr(0, end)}, std::string{rest}};
}

} // namespace falvor
