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

constexpr std::size_t kPacketFileColumn = 13;

// Date order: date, space, board (25), file (`fileColumn`), time, size.
// Alphabetic order: board (25), file (`fileColumn`), date, space, time,
// size. The board name is cut to 24 characters; a file name is shown whole,
// since it is the one thing the user must be able to read exactly, and at
// least one space always follows it.
std::string packetListLine(const PacketEntry& entry, PacketOrder order, std::size_t fileColumn = kPacketFileColumn);

// The lines of all entries, sorted as text without regard to case. The
// file column is as wide as the longest name needs (13 at least), so the
// columns of every line stay apart and in line.
std::vector<PacketLine> sortedPacketLines(const std::vector<PacketEntry>& entries, PacketOrder order);

} // namespace falvor
