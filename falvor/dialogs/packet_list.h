#pragma once

// The lines of the packet list: one per packet file, with its date, board,
// name, time and size in fixed columns, so that the list, which keeps its
// lines sorted as text, comes out in date or in board order depending on
// which column a line begins with.

#include "platform/base/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

enum class PacketOrder { Date, Alphabetic };

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The stamp in the local time zone, as the file's date is shown.
LocalDateTime localDateTime(platform::FileStamp stamp);

struct PacketEntry {
    std::string fileName; // as the file system has it
    LocalDateTime modified;
    std::optional<std::uint64_t> size; // nothing when the file cannot be opened
    std::string boardName;             // code page 437 bytes; empty when unknown
};

struct PacketLine {
    std::string text;     // UTF-8, ready to show in a fixed font
    std::string fileName; // the file the line stands for
};

// "MM\DD\YYYY"
std::string packetDate(const LocalDateTime& time);
// "HH:MM:SS"
std::string packetTime(const LocalDateTime& time);
// Kilobytes right-aligned in 5 plus "K", or "Unknown".
std::string packetSize(std::optional<std::uint64_t> size);

// Date order: date, space, board (25), file (13), time, size.
// Alphabetic order: board (25), file (13), date, space, time, size.
// The board name is cut to 24 characters; a file name longer than its
// column is shown whole, since it is the one thing the user must be able
// to read exactly.
std::string packetListLine(const PacketEntry& entry, PacketOrder order);

// The lines of all entries, sorted as text without regard to case.
std::vector<PacketLine> sortedPacketLines(const std::vector<PacketEntry>& entries, PacketOrder order);

} // namespace falvor
