#include "falvor/dialogs/packet_list.h"

#include "platform/base/cp437.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace falvor {
namespace {

constexpr std::size_t kBoardShown = 24;
constexpr std::size_t kBoardColumn = 25;
constexpr std::size_t kSizeWidth = 5;

std::size_t characterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

std::string padRight(std::string text, std::size_t width)
{
    const std::size_t count = characterCount(text);
    if (count < width)
        text.append(width - count, ' ');
    return text;
}

std::string boardColumn(std::string_view board)
{
    // Every byte shows as one character: control bytes as their pictures,
    // so a stray tab cannot break the columns.
    return padRight(platform::cp437ToUtf8(board.substr(0, kBoardShown), ""), kBoardColumn);
}

} // namespace

LocalDateTime localDateTime(platform::FileStamp stamp)
{
    const std::time_t seconds = static_cast<std::time_t>(stamp);
    std::tm parts{};
    if (!::localtime_r(&seconds, &parts))
        return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string packetDate(const LocalDateTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d\\%02d\\%04d", time.month, time.day, time.year);
    return text;
}

std::string packetTime(const LocalDateTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::string packetSize(std::optional<std::uint64_t> size)
{
    if (!size)
        return "Unknown";
    return platform::padLeft(std::to_string(*size / 1024), kSizeWidth, ' ') + "K";
}

std::string packetListLine(const PacketEntry& entry, PacketOrder order, std::size_t fileColumn)
{
    const std::string date = packetDate(entry.modified);
    const std::size_t fileWidth = std::max(fileColumn, characterCount(entry.fileName) + 1);
    const std::string names = boardColumn(entry.boardName) + padRight(entry.fileName, fileWidth);
    const std::string rest = packetTime(entry.modified) + packetSize(entry.size);
    if (order == PacketOrder::Date)
        return date + ' ' + names + rest;
    return names + date + ' ' + rest;
}

std::vector<PacketLine> sortedPacketLines(const std::vector<PacketEntry>& entries, PacketOrder order)
{
    std::size_t fileColumn = kPacketFileColumn;
    for (const PacketEntry& entry : entries)
        fileColumn = std::max(fileColumn, characterCount(entry.fileName) + 1);
    std::vector<PacketLine> lines;
    lines.reserve(entries.size());
    for (const PacketEntry& entry : entries)
        lines.push_back({packetListLine(entry, order, fileColumn), entry.fileName});
    // Character by character without regard to case, as a sorted list box
    // compares; dates therefore sort by month first.
    std::sort(lines.begin(), lines.end(), [](const PacketLine& a, const PacketLine& b) {
        const std::string upperA = platform::toUpperAscii(a.text);
        const std::string upperB = platform::toUpperAscii(b.text);
        return upperA != upperB ? upperA < upperB : a.text < b.text;
    });
    return lines;
}

} // namespace falvor
