/*
 * Builds and edits the ordered item list of the system menu; items are addressed by position, and
 * positionOf maps a command back to its first position.
 */
#include "vamctl/system_menu.h"

namespace vamctl {

SystemMenu SystemMenu::standard()
{
    SystemMenu menu;
    // The empty entries are default-constructed items between the groups.
    menu.items_ = {
        {"&Restore", SC_RESTORE},         {"&Move", SC_MOVE},  {"&Size", SC_SIZE},
        {"Mi&nimize", SC_MINIMIZE},       {"Ma&ximize", SC_MAXIMIZE}, {},
        {"&Close\tCtrl+F4", SC_CLOSE},    {},                  {"S&witch To...\tCtrl+Esc", SC_TASKLIST},
    };
    return menu;
}

void SystemMenu::replace(int position, std::string text, std::uint32_t command)
{
    // A position out of range is ignored, here and in remove.
    if (position >= 0 && position < static_cast<int>(items_.size()))
        items_[static_cast<std::size_t>(position)] = {std::move(text), command};
}

void SystemMenu::remove(int position)
{
    if (position >= 0 && position < static_cast<int>(items_.size()))
        items_.erase(items_.begin() + position);
}

int SystemMenu::positionOf(std::uint32_t command) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].command == command)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace vamctl
