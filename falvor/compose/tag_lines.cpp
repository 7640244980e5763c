#include "falvor/compose/tag_lines.h"

#include "falvor/compose/quoting.h"
#include "platform/base/text.h"

#include <algorithm>
#include <memory>
#include <random>

namespace falvor {
namespace {

constexpr char tagMark = static_cast<char>(0xFE);

std::string readLine(std::string_view line)
{
    return platform::trimSpaces(line.substr(0, stealLineLimit));
}

// The tag line text of a line that starts with "*" or 0xFE: what follows
// the next "*", else the next 0xFE, else the first ":".
std::optional<std::string> tagTextOf(std::string line)
{
    if (line.empty() || (line.front() != '*' && line.front() != tagMark))
        return std::nullopt;
    line.front() = ' ';
    std::size_t at = line.find('*');
    if (at == std::string::npos)
        at = line.find(tagMark);
    if (at == std::string::npos)
        at = line.find(':');
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    return line.substr(at + 1);
}

} // namespace

RandomSource systemRandom()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](std::size_t bound) { return std::uniform_int_distribution<std::size_t>{0, bound - 1}(*engine); };
}

std::optional<std::size_t> randomTagLine(std::size_t count, const RandomSource& random)
{
    if (count == 0)
        return std::nullopt;
    return std::min(random(count), count - 1);
}

std::optional<std::string> stealTagLine(std::string_view messageText)
{
    const auto lines = textControlLines(messageText);
    std::size_t line = 0;
    while (line + 1 < lines.size() && readLine(lines[line]) != "---")
        ++line;
    if (line + 1 >= lines.size())
        return std::nullopt;
    for (++line; line < lines.size(); ++line) {
        if (auto text = tagTextOf(readLine(lines[line])))
            return text;
    }
    return std::nullopt;
}

} // namespace falvor
