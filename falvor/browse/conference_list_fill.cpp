#include "falvor/browse/conference_list_fill.h"

#include "falvor/browse/conference_line.h"

namespace falvor {
namespace {

bool hasMessages(const ConferenceTable& table, std::size_t position)
{
    return position < table.size() && table.at(position).count > 0;
}

} // namespace

ConferenceListFill fillConferenceList(const ConferenceTable& table, const PseudoConferencePositions& pseudo,
                                      bool all)
{
    ConferenceListFill fill;
    for (const std::size_t position : {pseudo.personal, pseudo.replies, pseudo.search}) {
        if (hasMessages(table, position))
            fill.lines.push_back({conferenceLine(table.at(position)), position});
    }
    fill.repliesHaveMessages = hasMessages(table, pseudo.replies);

    for (std::size_t position = 0; position < table.size(); ++position) {
        const Conference& conference = table.at(position);
        if ((all || conference.count > 0) && !isPseudoConference(conference.number) && !conference.name.empty())
            fill.lines.push_back({conferenceLine(conference), position});
    }
    return fill;
}

} // namespace falvor
