#pragma once

// What "View ANSI" hands the viewer: the shown message written to a file of
// the program directory, line by line with CR LF. A line longer than the
// viewer's line buffer is cut; what follows the last line end (the padding
// of the message's last block) is left out.

#include "platform/base/status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace falvor {

inline constexpr std::string_view ansiViewFileName = "TEMPFILE.TMP";
inline constexpr std::size_t ansiViewLineLength = 248;

std::string ansiViewText(std::string_view messageText);
// Replaces the file in `programDirectory`; the failure names it.
platform::Status writeAnsiViewFile(const std::string& programDirectory, std::string_view messageText);

} // namespace falvor
