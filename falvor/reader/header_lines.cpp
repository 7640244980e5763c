#include "falvor/reader/header_lines.h"

namespace falvor {

std::array<HeaderLineText, 9> headerLines(const MessageHeader& header, const HeaderLineFacts& facts)
{
    std::string flag;
    if (facts.replies)
        flag = header.isActive() ? "Del : No" : "Del : Yes";
    else
        flag = facts.readBefore ? "Read: Yes" : "Read: No";
    return {{
        {HeaderLine::Date, "Date: " + header.date() + " (" + header.time() + ")"},
        {HeaderLine::To, "  To: " + header.to()},
        {HeaderLine::From, "From: " + header.from()},
        {HeaderLine::Subject, "Subj: " + header.subject()},
        {HeaderLine::Conference,
         "Conf: (" + std::to_string(header.conference()) + ") " + facts.conferenceName},
        {HeaderLine::Number, "Msg # " + std::to_string(facts.number)},
        {HeaderLine::Flag, flag},
        {HeaderLine::Counter,
         "Message # " + std::to_string(facts.position) + " of " + std::to_string(facts.count)},
        {HeaderLine::Status, header.isPrivate() ? "Stat: Private" : "Stat: Public"},
    }};
}

} // namespace falvor
