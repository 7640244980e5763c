#pragma once

// Which toolbar the frame builds, from the setting "ToolbarType", and how
// much of the client area's top it takes.

#include <string_view>

namespace falvor {

inline constexpr std::string_view SmallToolbar = "TOOLBAR_1"; // 20 x 20 faces
inline constexpr std::string_view LargeToolbar = "TOOLBAR_2"; // 32 x 32 faces
inline constexpr int SmallToolbarHeight = 31;
inline constexpr int LargeToolbarHeight = 43;

struct ToolbarChoice {
    std::string_view resource; // empty: no toolbar
    int height = 0;            // taken from the top of the client area

    bool shown() const { return !resource.empty(); }
};

// Decided by the first letter, in either case: S small, L large, N none;
// anything else ("Default") picks large on a screen at least 800 pixels
// wide and small below.
ToolbarChoice chooseToolbar(std::string_view toolbarType, int screenWidth);

} // namespace falvor
