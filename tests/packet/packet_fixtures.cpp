#include "tests/packet/packet_fixtures.h"

#include "falvor/packet/message_text.h"

namespace packet_fixtures {

falvor::MessageHeader header(std::uint16_t conference, int number, const std::string& blocksField)
{
    falvor::MessageHeader result;
    result.setNumberField(std::to_string(number));
    result.setTo("ALL");
    result.setFrom("SOMEONE");
    result.setSubject("Test " + std::to_string(number));
    result.setActiveFlag(falvor::activeMessage);
    result.setConference(conference);
    std::string field = blocksField;
    field.resize(6, ' ');
    auto bytes = result.bytes();
    std::copy(field.begin(), field.end(), bytes.begin() + 116);
    return falvor::MessageHeader{bytes};
}

std::string message(std::uint16_t conference, int number, const std::vector<std::string>& lines)
{
    const std::string text = falvor::encodeMessageText(lines);
    const auto blocks = std::to_string(1 + text.size() / falvor::blockSize);
    return bytesOf(header(conference, number, blocks)) + text;
}

std::string packetFirstBlock()
{
    return std::string(falvor::blockSize, 'P');
}

std::string bytesOf(const falvor::MessageHeader& header)
{
    return {header.bytes().begin(), header.bytes().end()};
}

} // namespace packet_fixtures
