#pragma once

// What the "Define Windows" tool needs from the frame: the rectangles saved
// for each kind of window and the configuration they are saved in.

#include "falvor/config/cfg_record.h"

namespace falvor {

class DefineWindowsHost {
public:
    virtual ~DefineWindowsHost() = default;

    virtual WindowRect savedWindowRect(SavedWindow window) const = 0;
    virtual void setSavedWindowRect(SavedWindow window, const WindowRect& rect) = 0;
    // Writes the configuration; a failure is shown to the user.
    virtual void saveConfiguration() = 0;
};

} // namespace falvor
