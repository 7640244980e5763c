#include "falvor/packet/control_dat.h"

#include "platform/base/text.h"

#include <fstream>
#include <iterator>

namespace falvor {
namespace {

// Reads DOS text lines; Ctrl-Z ends the text as it does for DOS programs.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_{text.substr(0, text.find('\x1A'))} {}

    bool atEnd() const { return position_ >= text_.size(); }

    std::string next()
    {
        if (atEnd())
            return {};
        const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
        const std::string_view line = text_.substr(position_, end - position_);
        position_ = end;
        if (position_ < text_.size() && text_[position_] == '\r')
            ++position_;
        if (position_ < text_.size() && text_[position_] == '\n')
            ++position_;
        return std::string{line.substr(0, ControlDat::maxLineLength)};
    }

    void skip(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            next();
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::uint16_t conferenceNumber(std::string_view line)
{
    const std::int64_t value = platform::parseDecimal(platform::trimField(line));
    return value >= 0 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : 0;
}

std::string conferenceName(std::string_view line)
{
    std::string name = platform::trimField(line);
    return name.empty() ? ControlConference{}.name : name;
}

std::size_t conferenceCount(std::int64_t lastConference)
{
    if (lastConference < 0)
        return 0;
    if (lastConference >= static_cast<std::int64_t>(ControlDat::maxConferences))
        return ControlDat::maxConferences;
    return static_cast<std::size_t>(lastConference) + 1;
}

} // namespace

std::string bbsidFromLine(std::string_view line)
{
    const std::size_t comma = line.find(',');
    return std::string{comma == std::string_view::npos ? line : line.substr(comma + 1)};
}

ControlDat parseControlDat(std::string_view text)
{
    LineReader lines{text};
    ControlDat control;
    control.boardName = lines.next();
    control.boardCity = lines.next();
    control.boardPhone = lines.next();
    control.sysop = lines.next();
    control.bbsid = bbsidFromLine(lines.next());
    lines.skip(1); // packet date and time
    control.userName = lines.next();
    lines.skip(3); // menu name, a zero, the total of messages
    control.lastConference = platform::parseDecimal(platform::trimField(lines.next()));

    const std::size_t count = conferenceCount(control.lastConference);
    // Once the text has ended every further entry is 0 / "Blank", so the
    // rest is filled in at once instead of reading empty lines.
    while (control.conferences.size() < count && !lines.atEnd()) {
        ControlConference& entry = control.conferences.emplace_back();
        entry.number = conferenceNumber(lines.next());
        entry.name = conferenceName(lines.next());
    }
    control.conferences.resize(count);

    control.welcomeFile = lines.next();
    control.newsFile = lines.next();
    control.goodbyeFile = lines.next();
    lines.skip(1);
    for (std::string& line : control.extended)
        line = lines.next();
    return control;
}

std::optional<ControlDat> readControlDat(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{}};
    if (file.bad())
        return std::nullopt;
    return parseControlDat(text);
}

} // namespace falvor
