#pragma once

// The string table: the status-line help text of each command id, shown
// while a menu item or toolbar button is highlighted.

#include <string_view>

namespace falvor {

// The blank text that clears the help area.
inline constexpr int BlankHelpText = 9999;

// The text of `id`; empty when the id has none.
std::string_view loadString(int id);

} // namespace falvor
