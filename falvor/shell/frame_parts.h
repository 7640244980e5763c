#pragma once

// The pieces the main frame plugs in: the toolbar, the conference list,
// the read window, the packet file manager, the archiver and the external
// toolbox. Each is one
// factory, so the frame can be built and tested before or without them,
// and tests can put a stand-in archiver in.

#include "falvor/archive/reply_packet.h"
#include "falvor/toolbar/toolbar_choice.h"
#include "platform/base/messages.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QMdiArea;
class QWidget;

namespace platform {
class CommandDispatcher;
}

namespace falvor {

class Configuration;
class ConferenceWindowHost;
class ReadWindowHost;
struct SessionSettings;

struct FrameParts {
    // The toolbar strip above the MDI area; nullptr for none.
    std::function<QWidget*(QWidget* parent, platform::CommandDispatcher& commands, const ToolbarChoice& choice,
                           platform::WindowHandle frame)>
        makeToolbar;
    // Creates, places and shows the conference list of the open packet as
    // MDI child "ListConfs"; nullptr when there is none to show.
    std::function<QWidget*(QMdiArea& area, ConferenceWindowHost& host)> openConferenceWindow;
    // Opens a read window "ReadMsg" in the area on the conference at a table
    // position; false when there is nothing to read there.
    std::function<bool(QMdiArea& area, ReadWindowHost& host, std::size_t position)> openReader;
    // The packet to open, chosen in the packet directory; nothing on cancel.
    std::function<std::optional<std::string>(QWidget* parent, Configuration& configuration,
                                             const std::string& packetDirectory)>
        choosePacket;
    // Unpacks and packs with the configured archiver.
    std::function<ArchiverCall(const Configuration& configuration)> archiver;
    // Starts the external toolbox program from the program directory, if
    // it is there; a test's stand-in must not leave a process behind.
    std::function<void(const std::string& programDirectory)> startToolbox;
};

// The parts of the finished program.
FrameParts defaultFrameParts();

// The session's directories and archiver as the configuration has them.
SessionSettings sessionSettingsOf(const Configuration& configuration, const FrameParts& parts);

} // namespace falvor
