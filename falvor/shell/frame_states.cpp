#include "falvor/shell/frame_states.h"

#include "falvor/resources/command_ids.h"
#include "falvor/session/packet_session.h"
#include "falvor/shell/status_line.h"
#include "platform/base/files.h"
#include "platform/ui/accelerator_filter.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/packet_text.h"

namespace falvor {

FrameStates::FrameStates(platform::CommandDispatcher& commands, platform::AcceleratorFilter& accelerators,
                         StatusLine& status, const PacketSession& session)
    : commands_{commands}
    , accelerators_{accelerators}
    , status_{status}
    , session_{session}
{
}

void FrameStates::enter(FrameState state)
{
    state_ = state;
    platform::enterCommandState(commandState(state), commands_, accelerators_);
    if (state != FrameState::NoPacket) {
        const PacketScreens& screens = session_.screens();
        const std::pair<int, bool> present[] = {
            {command::NewFiles, screens.newFiles},
            {command::Bulletins, screens.bulletins},
            {command::News, screens.news},
            {command::SessionLog, screens.sessionLog},
            {command::WelcomeScreen, screens.welcome},
            {command::ClosingScreen, screens.goodbye},
        };
        for (const auto& [screen, shown] : present)
            commands_.setEnabled(screen, shown);
    }
    commands_.setEnabled(command::FileAttachments, state != FrameState::NoPacket && packetHasAttachments());
    refreshPacketStatus();
}

void FrameStates::enterConferenceListState()
{
    enter(session_.isClosing() ? FrameState::NoPacket : FrameState::ConferenceList);
}

void FrameStates::setCommandEnabled(int command, bool enabled)
{
    commands_.setEnabled(command, enabled);
}

bool FrameStates::packetHasAttachments() const
{
    return session_.isOpen() && !session_.isClosing()
        && platform::findFileNoCase(session_.settings().workDirectory, "ATTACHED.LST").has_value();
}

void FrameStates::refreshPacketStatus()
{
    if (!session_.isOpen() || session_.isClosing()) {
        status_.setPacketText({});
        return;
    }
    const ControlDat& control = session_.control();
    status_.setPacketText(
        platform::fromCp437(packetStatusText(control.bbsid, control.packetDate(), control.packetTime())));
}

void FrameStates::toggleInsertMode()
{
    insertMode_ = !insertMode_;
    status_.setInsertMode(insertMode_);
}

} // namespace falvor
