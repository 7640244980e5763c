#include "falvor/reader/text_rows.h"

namespace falvor {
namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

int cellsAt(char16_t c, int column)
{
    return c == u'\t' ? tabColumns - column % tabColumns : 1;
}

// Appends the rows of one line (no line feed inside).
void wrapLine(std::u16string_view text, std::size_t start, std::size_t end, int columns, std::vector<TextRow>& rows)
{
    std::size_t position = start;
    do {
        const std::size_t rowStart = position;
        std::size_t lastBreak = rowStart; // just after the last blank, if any
        int column = 0;
        while (position < end) {
            const char16_t c = text[position];
            const int cells = cellsAt(c, column);
            if (column + cells > columns && position > rowStart) {
                if (isBlank(c)) {
                    while (position < end && isBlank(text[position]))
                        ++position;
                } else if (lastBreak > rowStart) {
                    position = lastBreak;
                }
                break;
            }
            column += cells;
            ++position;
            if (isBlank(c))
                lastBreak = position;
        }
        rows.push_back({rowStart, position - rowStart});
    } while (position < end);
}

} // namespace

std::vector<TextRow> wrapRows(std::u16string_view text, int columns)
{
    if (columns < 1)
        columns = 1;
    std::vector<TextRow> rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find(u'\n', start);
        const std::size_t end = feed == std::u16string_view::npos ? text.size() : feed;
        wrapLine(text, start, end, columns, rows);
        if (feed == std::u16string_view::npos)
            return rows;
        start = feed + 1;
    }
}

int columnOf(std::u16string_view row, std::size_t offset)
{
    int column = 0;
    for (std::size_t position = 0; position < offset && position < row.size(); ++position)
        column += cellsAt(row[position], column);
    return column;
}

std::size_t offsetNear(std::u16string_view row, double cells)
{
    int column = 0;
    for (std::size_t position = 0; position < row.size(); ++position) {
        const int width = cellsAt(row[position], column);
        if (cells < column + width / 2.0)
            return position;
        column += width;
    }
    return row.size();
}

} // namespace falvor
