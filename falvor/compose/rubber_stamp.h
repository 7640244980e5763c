#pragma once

// The rubber stamp: a fixed text of the configuration record that Ctrl+U
// inserts at the editor's caret.

#include <optional>
#include <string>
#include <string_view>

namespace falvor {

inline constexpr std::string_view rubberStampEmptyText = "Rubber stamp text empty, would you like to edit it?";
inline constexpr std::string_view rubberStampCaption = "Falvor";

// The text to insert, line ends as stored (CR LF); nothing when the stamp
// is empty, and the user is asked whether to edit it first.
std::optional<std::string> rubberStampInsertion(std::string_view stampText);

} // namespace falvor
