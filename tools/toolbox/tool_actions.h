#pragma once

// What the Falvor tools palette offers: each action by its button id, its
// name (tool tip and menu text) and what it opens, found from Falvor's own
// settings.

#include "falvor/config/settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace toolbox {

enum ActionId : int {
    StartFalvor = 1,
    PacketDirectory = 2,
    ReplyDirectory = 3,
    TagLines = 4,
    Help = 5,
    CloseTools = 6,
};

struct ToolAction {
    ActionId id;
    std::string_view name; // "&" marks the menu's access key
};

// In button order.
const std::vector<ToolAction>& toolActions();
// nullptr for an id that is no action.
const ToolAction* findAction(int id);

// The file or directory an action opens: the falvor program beside this
// one, the packet and reply directories, Taglines.Orv in the program
// directory (found without regard to case; the plain name when it does not
// exist yet). Empty for actions that open nothing.
std::string actionTarget(ActionId id, const falvor::Settings& settings, const std::string& executableDirectory);

} // namespace toolbox
