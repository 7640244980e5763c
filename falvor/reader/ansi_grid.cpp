#include "falvor/reader/ansi_grid.h"

#include <algorithm>

namespace falvor {

std::uint8_t textAttribute(TextColour foreground, TextColour background)
{
    return static_cast<std::uint8_t>(static_cast<int>(background) << 4 | static_cast<int>(foreground));
}

void AnsiGrid::put(int row, int column, AnsiCell cell)
{
    if (row < 1 || row > maxRows || column < 1 || column > columns)
        return;
    if (rows_.size() < static_cast<std::size_t>(row))
        rows_.resize(row);
    std::unique_ptr<Row>& cells = rows_[row - 1];
    if (!cells) {
        cells = std::make_unique<Row>();
        ++rowsHeld_;
    }
    (*cells)[column - 1] = cell;
}

AnsiCell AnsiGrid::cell(int row, int column) const
{
    const Row* cells = this->row(row);
    if (cells == nullptr || column < 1 || column > columns)
        return {};
    return (*cells)[column - 1];
}

const AnsiGrid::Row* AnsiGrid::row(int row) const
{
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size())
        return nullptr;
    return rows_[row - 1].get();
}

int AnsiGrid::height() const
{
    return std::max(cursorRow_, static_cast<int>(rows_.size()));
}

} // namespace falvor
