#include "falvor/shell/toolbar_choice.h"

namespace falvor {

ToolbarChoice chooseToolbar(std::string_view toolbarType, int screenWidth)
{
    constexpr ToolbarChoice small{ToolbarKind::Small, 31, "Toolbar_1"};
    constexpr ToolbarChoice large{ToolbarKind::Large, 43, "Toolbar_2"};
    constexpr ToolbarChoice none{ToolbarKind::None, 0, ""};
    switch (toolbarType.empty() ? '\0' : toolbarType.front()) {
    case 'S':
    case 's':
        return small;
    case 'L':
    case 'l':
        return large;
    case 'N':
    case 'n':
        return none;
    default:
        return screenWidth >= 800 ? large : small;
    }
}

} // namespace falvor
