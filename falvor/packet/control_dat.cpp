#include "falvor/packet/control_dat.h"

#include "platform/base/text.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace falvor {
namespace {

// Reads DOS text lines from a stream, a buffer at a time; Ctrl-Z ends the
// text as it does for DOS programs. Each line keeps only its first
// maxLineLength characters, so a line of any length costs no more memory
// than that.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_{in} {}

    bool atEnd() { return peek() < 0; }

    std::string next()
    {
        std::string line;
        if (atEnd())
            return line;
        for (;;) {
            const char* begin = buffer_.data() + position_;
            const char* end = buffer_.data() + filled_;
            const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n' || c == textEnd; });
            const auto room = ControlDat::maxLineLength - line.size();
            line.append(begin, std::min<std::size_t>(room, static_cast<std::size_t>(stop - begin)));
            position_ = static_cast<std::size_t>(stop - buffer_.data());
            if (stop != end || peek() < 0)
                break;
        }
        const int c = peek();
        if (c == '\r' || c == '\n') {
            ++position_;
            if (c == '\r' && peek() == '\n')
                ++position_;
        }
        return line;
    }

    void skip(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            next();
    }

private:
    static constexpr char textEnd = '\x1A';

    // The next byte, or -1 at the end of the text.
    int peek()
    {
        if (ended_)
            return -1;
        if (position_ == filled_) {
            in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
            filled_ = static_cast<std::size_t>(in_.gcount());
            position_ = 0;
        }
        if (filled_ == 0 || buffer_[position_] == textEnd) {
            ended_ = true;
            return -1;
        }
        return static_cast<unsigned char>(buffer_[position_]);
    }

    std::istream& in_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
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

bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view{"/\\\0", 3}) == std::string_view::npos;
}

std::string bbsidFromLine(std::string_view line)
{
    const std::size_t comma = line.find(',');
    return std::string{comma == std::string_view::npos ? line : line.substr(comma + 1)};
}

namespace {

// Reads only as far as the last line used; the rest of the file, however
// large, is never read.
ControlDat parseControlLines(std::istream& in)
{
    LineReader lines{in};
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

} // namespace

ControlDat parseControlDat(std::string_view text)
{
    std::istringstream in{std::string{text}};
    return parseControlLines(in);
}

std::optional<ControlDat> readControlDat(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    ControlDat control = parseControlLines(file);
    if (file.bad())
        return std::nullopt;
    return control;
}

} // namespace falvor
