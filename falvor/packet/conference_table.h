#pragma once

// The conferences of the open packet, followed by the three
// pseudo-conferences PERSONAL, REPLIES and SEARCH.
//
// The table keeps one entry as the current one, a working copy: windows
// select a position, read or change the copy, and store it back. While
// write-back is on, selecting another position first stores the copy back
// to where it came from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

struct Conference {
    static constexpr std::size_t kMaxNameLength = 14;

    std::string name; // at most kMaxNameLength characters
    std::uint16_t number = 0;
    std::int32_t count = 0;

    // Longer names are cut: the list shows them in a fixed-width column.
    static std::string fitName(std::string_view name);
};

class ConferenceTable {
public:
    ConferenceTable() = default;
    explicit ConferenceTable(std::vector<Conference> entries);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void setWriteBack(bool on) { writeBack_ = on; }
    bool writeBack() const { return writeBack_; }

    // Makes the position current (storing the old one back first while
    // write-back is on). Positions out of range are ignored.
    void select(std::size_t position);
    Conference& current() { return current_; }
    const Conference& current() const { return current_; }
    std::size_t currentPosition() const { return currentPosition_; }

    // Writes the current copy to the position.
    void store(std::size_t position);
    void storeCurrent() { store(currentPosition_); }

    // Sets the stored count of a position, and the working copy's when it
    // is the current one, leaving everything else as it is.
    void setCount(std::size_t position, std::int32_t count);

    // Position of the conference with this number; 0 when there is none.
    std::size_t find(std::uint16_t number) const;

    // The stored entry, without touching the current copy.
    const Conference& at(std::size_t position) const { return entries_.at(position); }

private:
    std::vector<Conference> entries_;
    Conference current_;
    std::size_t currentPosition_ = 0;
    bool writeBack_ = false;
};

} // namespace falvor
