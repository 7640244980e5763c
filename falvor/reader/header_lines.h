#pragma once

// The nine header lines above a message, by the control id each fills.

#include "falvor/packet/message_header.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace falvor {

enum class HeaderLine {
    Date = 500,
    To = 501,
    From = 502,
    Subject = 503,
    Conference = 505,
    Counter = 506,
    Status = 507,
    Number = 508,
    Flag = 509,
};

// What the lines say beyond the header itself.
struct HeaderLineFacts {
    bool replies = false;              // the conference is REPLIES
    std::uint32_t number = 0;          // the message number as shown
    std::string conferenceName;        // of the header's conference
    bool readBefore = false;           // "Read: Yes"
    std::int32_t position = 0;         // "Message # position of count"
    std::int32_t count = 0;
};

struct HeaderLineText {
    HeaderLine line;
    std::string text;
};

std::array<HeaderLineText, 9> headerLines(const MessageHeader& header, const HeaderLineFacts& facts);

} // namespace falvor
