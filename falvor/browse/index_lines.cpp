#include "falvor/browse/index_lines.h"

#include "falvor/browse/conference_line.h"
#include "falvor/session/message_lists.h"
#include "platform/base/text.h"

#include <algorithm>
#include <array>

namespace falvor {
namespace {

constexpr std::size_t numberWidthByNumber = 6;
constexpr std::size_t numberWidthBySubject = 7;
// Shorter keys are followed by one space before the number.
constexpr std::size_t subjectKeyWidth = 25;

// The longest field that still gets three, two and one tabs.
using TabLimits = std::array<std::size_t, 3>;
constexpr TabLimits fromLimitsByNumber{8, 16, 23};
constexpr TabLimits toLimits{7, 15, 23};
constexpr TabLimits subjectKeyLimits{7, 15, 23};
constexpr TabLimits fromLimitsBySubject{6, 14, 22};

std::string tabsAfter(std::size_t length, const TabLimits& limits)
{
    for (std::size_t tabs = limits.size(), i = 0; i < limits.size(); ++i, --tabs)
        if (length <= limits[i])
            return std::string(tabs, '\t');
    return {};
}

std::string numberColumn(std::uint32_t number, std::size_t width)
{
    return platform::padLeft(std::to_string(number), width, ' ');
}

char marker(bool read)
{
    return read ? readMarker : unreadMarker;
}

} // namespace

std::string indexLine(const IndexLineFields& fields, IndexOrder order)
{
    const std::string from = platform::trimField(fields.from);
    const std::string to = platform::trimField(fields.to);
    std::string line;
    if (order == IndexOrder::ByNumber) {
        line = numberColumn(fields.number, numberWidthByNumber) + marker(fields.read);
        line += from + tabsAfter(from.size(), fromLimitsByNumber);
        line += to + tabsAfter(to.size(), toLimits);
        line += platform::trimField(fields.subject);
        return line;
    }
    const std::string key = normalisedSubject(fields.subject);
    line = key + tabsAfter(key.size(), subjectKeyLimits);
    if (key.size() < subjectKeyWidth)
        line += ' ';
    line += numberColumn(fields.number, numberWidthBySubject) + marker(fields.read);
    line += from + tabsAfter(from.size(), fromLimitsBySubject);
    line += to;
    return line;
}

std::string_view indexHeading(IndexOrder order)
{
    return order == IndexOrder::ByNumber ? "MSG #  FROM                    TO                      SUBJECT"
                                         : "SUBJECT                  MSG #  FROM                    TO";
}

std::string indexTitle(std::uint16_t number, std::string_view name, IndexTitle form)
{
    std::string title = "Quick Message List - ";
    if (isPseudoConference(number))
        return title + std::string{name};
    if (form == IndexTitle::Moved)
        title += ' ';
    return title + "(" + std::to_string(number) + ") " + std::string{name};
}

std::span<const std::size_t> indexTabStops(IndexOrder order)
{
    // Number first: every eight columns, but the stops To and Subject
    // reach fall one column earlier, under the heading's "TO" and
    // "SUBJECT". Subject first: every eight columns, which puts the
    // number under "MSG #" and To under "TO".
    static constexpr std::size_t byNumber[] = {8, 16, 24, 31, 39, 47, 55};
    static constexpr std::size_t bySubject[] = {8, 16, 24, 32, 40, 48, 56};
    return order == IndexOrder::ByNumber ? std::span<const std::size_t>{byNumber}
                                         : std::span<const std::size_t>{bySubject};
}

std::string expandTabs(std::string_view line, std::span<const std::size_t> stops)
{
    std::string expanded;
    expanded.reserve(line.size() + 4 * indexTabWidth);
    for (const char c : line) {
        if (c != '\t') {
            expanded += c;
            continue;
        }
        const auto next = std::ranges::upper_bound(stops, expanded.size());
        const std::size_t stop = next != stops.end() ? *next : (expanded.size() / indexTabWidth + 1) * indexTabWidth;
        expanded.append(stop - expanded.size(), ' ');
    }
    return expanded;
}

} // namespace falvor
