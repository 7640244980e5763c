#include "tools/unzip/console_progress.h"

#include "pakexp/pakexp.h"

#include <cstdio>
#include <string_view>

namespace unzip_tool {
namespace {

constexpr std::string_view Ellipsis = "...";

} // namespace

ConsoleProgress::ConsoleProgress(bool terminal, int width)
    : terminal_{terminal}
    , columns_{width > 1 ? static_cast<std::size_t>(width - 1) : 0}
{
}

std::string ConsoleProgress::line(unsigned filePercent, unsigned totalPercent) const
{
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %3u%%  [all %3u%%]", filePercent, totalPercent);
    const std::string_view full = numbers;
    if (full.size() > columns_) {
        // Too narrow for the name and both numbers: the total alone, or nothing.
        std::snprintf(numbers, sizeof numbers, "%3u%%", totalPercent);
        return std::string_view{numbers}.size() <= columns_ ? numbers : "";
    }
    const std::size_t room = columns_ - full.size();
    std::string name = file_;
    if (name.size() > room) {
        const std::string_view dots = room > Ellipsis.size() ? Ellipsis : "";
        name = std::string{dots} + name.substr(name.size() - (room - dots.size()));
    }
    name.resize(room, ' ');
    return name + numbers;
}

std::string ConsoleProgress::onNotify(std::uintptr_t code, std::intptr_t lParam)
{
    if (code == ZN_FILE) {
        file_ = reinterpret_cast<const char*>(lParam);
        return {};
    }
    if (!terminal_)
        return {};
    if (code == ZN_PROGRESS && !file_.empty()) {
        const auto value = static_cast<std::uint32_t>(lParam);
        std::string next = line(value & 0xFFFF, value >> 16);
        if (next.empty() || next == drawn_)
            return {};
        drawn_ = next;
        return "\r" + next;
    }
    if (code == ZN_DONE && !drawn_.empty()) {
        drawn_.clear();
        return "\n";
    }
    return {};
}

std::string errorMessage(std::uint16_t result, const std::string& archive, const std::string& file)
{
    switch (result) {
    case ZR_OK: return {};
    case ZR_ARCHIVE: return archive + ": cannot be read, is not a ZIP archive, or has no entries";
    case ZR_NOMEM_WORK:
    case ZR_NOMEM_NAMES:
    case ZR_NOMEM_INPUT:
    case ZR_NOMEM_OUTPUT: return archive + ": not enough memory";
    case ZR_CRC: return archive + ": " + file + " is damaged (CRC error)";
    case ZR_REOPEN: return archive + ": cannot be opened again for extraction";
    case ZR_EXTRACT: return archive + ": " + file + " could not be extracted";
    case ZR_NOMATCH: return archive + ": no matching entries";
    default: return archive + ": failed with code " + std::to_string(result);
    }
}

} // namespace unzip_tool
