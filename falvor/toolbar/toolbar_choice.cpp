#include "falvor/toolbar/toolbar_choice.h"

#include "platform/base/text.h"

#include <string>

namespace falvor {

ToolbarChoice chooseToolbar(std::string_view toolbarType, int screenWidth)
{
    constexpr ToolbarChoice small{SmallToolbar, SmallToolbarHeight};
    constexpr ToolbarChoice large{LargeToolbar, LargeToolbarHeight};
    const std::string letter = platform::toUpperAscii(toolbarType.substr(0, 1));
    if (letter == "S")
        return small;
    if (letter == "L")
        return large;
    if (letter == "N")
        return {};
    return screenWidth >= 800 ? large : small;
}

} // namespace falvor
