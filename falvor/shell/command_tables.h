#pragma once

// The main frame's menu, accelerator tables and command states, as data.

#include "platform/ui/accelerator_table.h"
#include "platform/ui/command_state.h"
#include "platform/ui/menu_table.h"

#include <vector>

namespace falvor {

// The menu "QWKMENU"; its eighth popup is the window list.
std::vector<platform::MenuEntry> qwkMenu();
inline constexpr int windowMenuPosition = 7;

// "FalvorCOmmands", "ListCOmmands", "AccRead", "AccReadRep", "ACCWrite",
// "AnsiCOmmands".
std::vector<platform::AcceleratorTable> acceleratorTables();

enum class FrameState { NoPacket, ConferenceList, Index, Read, ReadReplies, Write, Ansi };

const platform::CommandState& commandState(FrameState state);

} // namespace falvor
