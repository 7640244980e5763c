#pragma once

namespace platform {

// A widget that answers commands (menu items, accelerators, toolbar
// buttons) mixes this in. A command is offered to the focused widget, then
// to each of its parents, up to the frame; the first that answers true
// has handled it.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool handleCommand(int command) = 0;
};

} // namespace platform
