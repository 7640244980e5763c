#pragma once

// Started outside a graphical session, or with a display that cannot be
// opened, the program says so in one line and ends with status 1 instead
// of letting the toolkit abort.

#include <functional>
#include <optional>
#include <string>

namespace platform {

using EnvironmentLookup = std::function<const char*(const char*)>;

// The message to print when there is no display to open (none of DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM is set), or nothing. Needs no
// toolkit: checked before QApplication exists.
std::optional<std::string> missingDisplayMessage(const EnvironmentLookup& lookup);
std::optional<std::string> missingDisplayMessage();

// The message to print when the display the environment names cannot be
// opened.
std::string unopenableDisplayMessage(const EnvironmentLookup& lookup);
std::string unopenableDisplayMessage();

// Held around the construction of the QApplication: when the toolkit
// gives up opening the display (its fatal message), `message` goes to
// stderr as one line and the process ends with status 1. The toolkit's
// other messages meanwhile are held back and let through on `release`
// (or destruction), so a display that opens loses nothing.
class DisplayOpenGuard {
public:
    explicit DisplayOpenGuard(std::string message);
    ~DisplayOpenGuard();
    DisplayOpenGuard(const DisplayOpenGuard&) = delete;
    DisplayOpenGuard& operator=(const DisplayOpenGuard&) = delete;

    void release();

private:
    bool active_ = true;
};

} // namespace platform
