#pragma once

// The texts of the message index: one line per message (number, read
// marker, From, To, Subject, or the subject first when reading by
// subject), the column heading above them and the window's title. Fields
// are separated by tabs, fewer for longer fields, so the columns line up
// on tab stops every eight characters of the fixed reader font.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace falvor {

enum class IndexOrder { ByNumber, BySubject };

inline constexpr char readMarker = '*';
// CP437's small centred dot.
inline constexpr char unreadMarker = '\xFA';
inline constexpr std::size_t indexTabWidth = 8;

struct IndexLineFields {
    std::uint32_t number = 0; // the message number; the reply's serial in REPLIES
    bool read = false;
    std::string from; // header fields, as they are stored
    std::string to;
    std::string subject;
};

std::string indexLine(const IndexLineFields& fields, IndexOrder order);
std::string_view indexHeading(IndexOrder order);

// The title as the index opens ("Quick Message List - (7) Swap Shop") and
// after it followed its reader to another conference, which puts two
// spaces before the parenthesis. Pseudo-conferences show their name only.
enum class IndexTitle { Opened, Moved };
std::string indexTitle(std::uint16_t number, std::string_view name, IndexTitle form);

// The columns a line's tabs may reach, so its fields start under the
// heading's column names; past the last, every indexTabWidth columns.
std::span<const std::size_t> indexTabStops(IndexOrder order);

// The line with each tab widened to spaces up to the next tab stop.
std::string expandTabs(std::string_view line, std::span<const std::size_t> stops);

} // namespace falvor
