#pragma once

// Which toolbar the frame shows: the first letter of ToolbarType, or the
// screen width when the setting names none.

#include <string_view>

namespace falvor {

enum class ToolbarKind { Small, Large, None };

struct ToolbarChoice {
    ToolbarKind kind;
    int height; // pixels taken from the top of the client area
    const char* resource; // the toolbar description, empty for none
};

ToolbarChoice chooseToolbar(std::string_view toolbarType, int screenWidth);

} // namespace falvor
