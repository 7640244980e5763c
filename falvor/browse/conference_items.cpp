#include "falvor/browse/conference_items.h"

#include "platform/ui/packet_text.h"

#include <algorithm>

namespace falvor {

int ConferenceItems::addLine(std::string text)
{
    const int line = lineCount();
    beginInsertRows({}, line, line);
    text_.push_back(std::move(text));
    data_.push_back(0);
    endInsertRows();
    return line;
}

void ConferenceItems::setLineData(int line, std::uint32_t value)
{
    if (line >= 0 && line < lineCount())
        data_[static_cast<std::size_t>(line)] = value;
}

void ConferenceItems::setLineText(int line, std::string text)
{
    if (line < 0 || line >= lineCount())
        return;
    text_[static_cast<std::size_t>(line)] = std::move(text);
    emit dataChanged(index(line), index(line));
}

std::uint32_t ConferenceItems::lineData(int line) const
{
    return line >= 0 && line < lineCount() ? data_[static_cast<std::size_t>(line)] : 0;
}

std::optional<int> ConferenceItems::findLineData(std::uint32_t value) const
{
    const auto it = std::find(data_.begin(), data_.end(), value);
    if (it == data_.end())
        return std::nullopt;
    return static_cast<int>(it - data_.begin());
}

void ConferenceItems::clearLines()
{
    beginResetModel();
    text_.clear();
    data_.clear();
    endResetModel();
}

int ConferenceItems::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lineCount();
}

QVariant ConferenceItems::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lineCount() || role != Qt::DisplayRole)
        return {};
    return platform::fromCp437(text_[static_cast<std::size_t>(index.row())]);
}

} // namespace falvor
