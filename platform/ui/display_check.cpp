#include "platform/ui/display_check.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> missingDisplayMessage(const EnvironmentLookup& lookup)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = lookup(variable);
        if (value != nullptr && *value != '\0')
            return std::nullopt;
    }
    return std::string{"falvor: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                       "start it from a graphical session."};
}

std::optional<std::string> missingDisplayMessage()
{
    return missingDisplayMessage([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace platform
