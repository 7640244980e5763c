#include "falvor/packet/conference_table.h"

#include <algorithm>

namespace falvor {

std::string Conference::fitName(std::string_view name)
{
    return std::string{name.substr(0, kMaxNameLength)};
}

ConferenceTable::ConferenceTable(std::vector<Conference> entries)
    : entries_{std::move(entries)}
{
    for (Conference& entry : entries_)
        entry.name = Conference::fitName(entry.name);
    if (!entries_.empty())
        current_ = entries_.front();
}

void ConferenceTable::select(std::size_t position)
{
    if (position >= entries_.size())
        return;
    if (writeBack_)
        storeCurrent();
    current_ = entries_[position];
    currentPosition_ = position;
}

void ConferenceTable::store(std::size_t position)
{
    if (position >= entries_.size())
        return;
    current_.name = Conference::fitName(current_.name);
    entries_[position] = current_;
}

void ConferenceTable::setCount(std::size_t position, std::int32_t count)
{
    if (position >= entries_.size())
        return;
    entries_[position].count = count;
    if (position == currentPosition_)
        current_.count = count;
}

std::size_t ConferenceTable::find(std::uint16_t number) const
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Conference& c) { return c.number == number; });
    return it == entries_.end() ? 0 : static_cast<std::size_t>(it - entries_.begin());
}

} // namespace falvor
