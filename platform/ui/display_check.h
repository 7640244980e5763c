#pragma once

// Started outside a graphical session, the program says so in one line
// instead of letting the toolkit abort. Checked before QApplication exists;
// no toolkit needed.

#include <functional>
#include <optional>
#include <string>

namespace platform {

using EnvironmentLookup = std::function<const char*(const char*)>;

// The message to print when there is no display to open (none of DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM is set), or nothing.
std::optional<std::string> missingDisplayMessage(const EnvironmentLookup& lookup);
std::optional<std::string> missingDisplayMessage();

} // namespace platform
