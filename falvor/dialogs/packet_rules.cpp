#include "falvor/dialogs/packet_rules.h"

namespace falvor {

bool isExpired(platform::FileStamp modified, platform::FileStamp now, std::int64_t daysToKeep)
{
    constexpr std::int64_t kDay = 24 * 60 * 60;
    return daysToKeep > 0 && now - modified > daysToKeep * kDay;
}

bool wantsAutoRename(std::string_view path)
{
    return !path.empty() && (path.back() == 'K' || path.back() == 'k');
}

std::string renameName(std::string_view path, const std::function<bool(const std::string&)>& exists)
{
    std::string name{path};
    if (name.empty())
        return name;
    const bool lower = name.back() >= 'a' && name.back() <= 'z';
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter == 'K')
            continue;
        name.back() = lower ? static_cast<char>(letter - 'A' + 'a') : letter;
        if (!exists(name))
            return name;
    }
    return name;
}

} // namespace falvor
