#include "falvor/reader/message_display.h"

#include "falvor/packet/message_text.h"
#include "platform/base/text.h"

namespace falvor {
namespace {

constexpr std::string_view kAnsiMark = "[ANSIART]";
constexpr std::size_t kAnsiProbe = 9;

// The raw text needed to fill the buffer: every stored byte gives at
// least one byte of text.
constexpr std::size_t kTextBytesWanted = TextBuffer::kCapacity;

bool startsAnsiPicture(std::string_view text)
{
    auto firstLine = text.substr(0, text.find("\r\n"));
    return platform::toUpperAscii(platform::trimField(firstLine.substr(0, kAnsiProbe))) == kAnsiMark;
}

} // namespace

MessageDisplay::MessageDisplay(MessageCursor& cursor, TextBuffer& buffer, ReplyEnvelope& envelope,
                               DisplayHost& host)
    : cursor_{cursor}, buffer_{buffer}, envelope_{envelope}, host_{host}
{
}

bool MessageDisplay::display(DisplayCause cause, const DisplaySettings& settings)
{
    auto entry = cursor_.current();
    const auto* file = cursor_.messageFile();
    if (!entry || !file)
        return false;
    auto header = file->header(entry->block);
    if (!header)
        return false;

    auto number = cursor_.replies() ? std::uint32_t{header->logicalNumber()}
                                    : static_cast<std::uint32_t>(header->number());
    if (!cursor_.replies() && entry->block == cursor_.lastShown())
        return false;
    cursor_.setLastShown(entry->block);
    header_ = header;
    if (cause == DisplayCause::Navigation)
        host_.tellIndex(entry->block);

    buffer_.clear();
    buffer_.append(textWithCrLf(file->text(entry->block, header->blockCount(), kTextBytesWanted)));
    host_.setMessageText(buffer_.text().substr(0, kTextControlLimit));
    if (settings.autoAnsi && startsAnsiPicture(buffer_.text()))
        host_.viewAnsi();

    HeaderLineFacts facts;
    facts.replies = cursor_.replies();
    facts.number = number;
    facts.conferenceName = conferenceName(header->conference());
    facts.readBefore = readFlag(*header, number, cause);
    facts.position = cursor_.position();
    facts.count = cursor_.listedCount();
    for (const auto& line : headerLines(*header, facts))
        host_.setHeaderLine(line.line, line.text);

    refreshEnvelope();
    auto user = platform::toUpperAscii(platform::trimField(settings.userName));
    if (settings.beepOnPersonal && user == platform::toUpperAscii(header->to()))
        host_.beep();
    if (settings.colourised)
        host_.reloadColorPane();
    return true;
}

bool MessageDisplay::readFlag(const MessageHeader& header, std::uint32_t number, DisplayCause cause)
{
    // A reply's number is its serial and its conference the one it goes
    // to: marking it would mark some other message of that conference.
    if (cursor_.replies())
        return false;
    auto& marks = cursor_.packet().marks;
    if (cause == DisplayCause::Navigation)
        return marks.markRead(header.conference(), number);
    return marks.isRead(header.conference(), number);
}

std::string MessageDisplay::conferenceName(std::uint16_t number) const
{
    const auto& table = cursor_.packet().conferences;
    for (std::size_t position = 0; position < table.size(); ++position)
        if (table.at(position).number == number)
            return table.at(position).name;
    return {};
}

ExportFacts MessageDisplay::exportFacts() const
{
    if (!header_)
        return {};
    // As on screen, a reply is never taken for a message of its conference.
    const bool read = !cursor_.replies()
        && cursor_.packet().marks.isRead(header_->conference(), static_cast<std::uint32_t>(header_->number()));
    return {conferenceName(header_->conference()), read};
}

void MessageDisplay::refreshEnvelope()
{
    if (header_)
        envelope_ = envelopeAnswering(*header_, cursor_.conference());
}

} // namespace falvor
