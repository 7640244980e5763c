#include "falvor/browse/conference_line.h"

#include "falvor/packet/message_index.h"
#include "platform/base/text.h"

namespace falvor {
namespace {

constexpr std::size_t numberWidth = 5;
constexpr std::size_t nameWidth = 14;
constexpr std::size_t countWidth = 5;

} // namespace

bool isPseudoConference(std::uint16_t number)
{
    return number >= personalConference;
}

std::string conferenceLine(const Conference& conference)
{
    std::string line = isPseudoConference(conference.number)
                           ? std::string(numberWidth, ' ')
                           : platform::padLeft(std::to_string(conference.number), numberWidth, ' ');
    line += ' ';
    std::string name = platform::trimField(conference.name);
    if (name.size() < nameWidth)
        name.append(nameWidth - name.size(), ' ');
    line += name;
    line += platform::padLeft(std::to_string(conference.count), countWidth, ' ');
    line += " Msgs";
    return line;
}

} // namespace falvor
