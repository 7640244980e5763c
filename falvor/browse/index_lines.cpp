#include "falvor/browse/index_lines.h"

#include "falvor/browse/conference_line.h"
#include "falvor/session/message_lists.h"
#include "platform/base/text.h"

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

std::string expandTabs(std::string_view line, std::size_t tabWidth)
{
    std::string expanded;
    expanded.reserve(line.size() + 4 * tabWidth);
    for (const char c : line) {
        if (c == '\t')
            expanded.append(tabWidth - expanded.size() % tabWidth, ' ');
        else
            expanded += c;
    }
    return expanded;
}

} // namespace falvor
