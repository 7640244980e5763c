#include "pakexp/progress.h"

#include "pakexp/pakexp.h"

#include <algorithm>

namespace pakexp {
std::uint32_t Progress::percent(std::uint64_t part, std::uint64_t whole)
{
    if (whole == 0)
        return 100;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(100, part * 100 / whole));
}

Progress::Progress(platform::WindowHandle window, std::uint64_t total)
    : window_{window}
    , total_{total}
{
}

void Progress::send(std::uint32_t code, std::intptr_t lParam) const
{
    if (window_ != platform::WindowHandle::None)
        platform::sendMessage(window_, ZM_NOTIFY, code, lParam);
}

void Progress::archive(const char* path) const { send(ZN_ARCHIVE, reinterpret_cast<std::intptr_t>(path)); }

void Progress::file(const char* name) const { send(ZN_FILE, reinterpret_cast<std::intptr_t>(name)); }

void Progress::done() const { send(ZN_DONE, 0); }

void Progress::start() const { send(ZN_PROGRESS, 0); }

void Progress::report(std::uint32_t filePercent) const
{
    std::uint32_t all = percent(written_, total_);
    send(ZN_PROGRESS, static_cast<std::intptr_t>(filePercent | (all << 16)));
}

} // namespace pakexp
