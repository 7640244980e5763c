#include "platform/ui/command_state.h"

#include "platform/ui/accelerator_filter.h"

namespace platform {

void enterCommandState(const CommandState& state, CommandDispatcher& commands, AcceleratorFilter& accelerators)
{
    if (!state.acceleratorTable.empty())
        accelerators.setActiveTable(state.acceleratorTable);
    for (const CommandRange& range : state.enabled)
        commands.setEnabled(range, true);
    for (const CommandRange& range : state.disabled)
        commands.setEnabled(range, false);
}

} // namespace platform
