#pragma once

// The frame's command state: which accelerator table is active and which
// commands are enabled, switched as windows become active and packets open
// and close; the packet's screens, its attachments and the status line's
// packet text follow the open packet.

#include "falvor/session/session_observer.h"
#include "falvor/shell/command_tables.h"

namespace platform {
class AcceleratorFilter;
class CommandDispatcher;
} // namespace platform

namespace falvor {

class PacketSession;
class StatusLine;

class FrameStates final : public SessionObserver {
public:
    FrameStates(platform::CommandDispatcher& commands, platform::AcceleratorFilter& accelerators, StatusLine& status,
                const PacketSession& session);

    void enter(FrameState state);
    FrameState state() const { return state_; }
    // The conference-list state, or the no-packet state while the packet is
    // being closed (the list's activation then means the packet is going).
    void enterConferenceListState();

    void setCommandEnabled(int command, bool enabled);
    bool packetHasAttachments() const;
    void refreshPacketStatus();

    bool insertMode() const { return insertMode_; }
    void toggleInsertMode();

    void packetOpened() override { refreshPacketStatus(); }
    void packetClosed() override { refreshPacketStatus(); }

private:
    platform::CommandDispatcher& commands_;
    platform::AcceleratorFilter& accelerators_;
    StatusLine& status_;
    const PacketSession& session_;
    FrameState state_ = FrameState::NoPacket;
    bool insertMode_ = true;
};

} // namespace falvor
