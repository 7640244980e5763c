#include "tools/toolbox/tool_actions.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>

namespace toolbox {

const std::vector<ToolAction>& toolActions()
{
    static const std::vector<ToolAction> actions{
        {StartFalvor, "&Start Falvor"},       {PacketDirectory, "&Packet directory"},
        {ReplyDirectory, "&Reply directory"}, {TagLines, "Edit &tag lines"},
        {Help, "&Help"},                      {CloseTools, "&Close tools"},
    };
    return actions;
}

const ToolAction* findAction(int id)
{
    const auto& actions = toolActions();
    auto it = std::ranges::find_if(actions, [id](const ToolAction& a) { return a.id == id; });
    return it == actions.end() ? nullptr : &*it;
}

std::string actionTarget(ActionId id, const falvor::Settings& settings, const std::string& executableDirectory)
{
    switch (id) {
    case StartFalvor: return platform::joinPath(executableDirectory, "falvor");
    case PacketDirectory: return settings.packetDirectory();
    case ReplyDirectory: return settings.replyDirectory();
    case TagLines: {
        const std::string directory = settings.programDirectory();
        return platform::findFileNoCase(directory, "Taglines.Orv")
            .value_or(platform::joinPath(directory, "Taglines.Orv"));
    }
    default: return {};
    }
}

} // namespace toolbox
