#include "falvor/reader/reply_envelope.h"

#include <string_view>

namespace falvor {
namespace {

namespace offset {
constexpr std::size_t number = 1;
constexpr std::size_t to = 21;
constexpr std::size_t from = 46;
constexpr std::size_t subject = 71;
constexpr std::size_t reference = 108;
} // namespace offset

constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kNumberWidth = 7;
constexpr std::size_t kReferenceWidth = 6;

std::string rawField(const MessageHeader& header, std::size_t at, std::size_t width)
{
    const auto& bytes = header.bytes();
    std::string text(reinterpret_cast<const char*>(bytes.data() + at), width);
    // The field is copied as a C string: a zero byte ends it.
    if (auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    return text;
}

} // namespace

ReplyEnvelope envelopeAnswering(const MessageHeader& header, std::size_t conferenceIndex)
{
    ReplyEnvelope envelope;
    envelope.from = rawField(header, offset::to, kNameWidth);
    envelope.to = rawField(header, offset::from, kNameWidth);
    envelope.subject = rawField(header, offset::subject, kNameWidth);
    envelope.answeredNumber = rawField(header, offset::number, kNumberWidth);
    envelope.answeredReference = rawField(header, offset::reference, kReferenceWidth);
    envelope.conferenceIndex = conferenceIndex;
    envelope.answeredConference = header.conference();
    envelope.isPrivate = header.isPrivate();
    return envelope;
}

} // namespace falvor
