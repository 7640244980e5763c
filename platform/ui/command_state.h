#pragma once

// A command state: the accelerator table to use and the commands to enable
// and disable on entering it. Commands listed in neither keep their state.

#include "platform/ui/command_dispatcher.h"

#include <string>
#include <vector>

namespace platform {

class AcceleratorFilter;

struct CommandState {
    std::string acceleratorTable; // empty: the active table stays
    std::vector<CommandRange> enabled;
    std::vector<CommandRange> disabled;
};

void enterCommandState(const CommandState& state, CommandDispatcher& commands, AcceleratorFilter& accelerators);

} // namespace platform
