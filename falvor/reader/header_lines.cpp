#include "falvor/reader/header_lines.h"

namespace falvor {

std::string counterText(std::int32_t position, std::int32_t count, std::size_t columns)
{
    const std::string at = std::to_string(position);
    const std::string of = std::to_string(count);
    for (std::string form : {"Message # " + at + " of " + of, at + " of " + of})
        if (form.size() <= columns)
            return form;
    return at + "/" + of;
}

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
        {HeaderLine::Counter, counterText(facts.position, facts.count)},
        {HeaderLine::Status, header.isPrivate() ? "Stat: Private" : "Stat: Public"},
    }};
}

} // namespace falvor
