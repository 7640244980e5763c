#pragma once

// What the packet session needs from the user interface. The windows
// implement it; tests script it.

#include "falvor/session/session_state.h"
#include "platform/base/message_icon.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace falvor {

using platform::MessageIcon;

class SessionUi {
public:
    virtual ~SessionUi() = default;

    // A question with Yes and No buttons and the question icon; true for Yes.
    virtual bool askYesNo(std::string_view caption, std::string_view text) = 0;
    virtual void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) = 0;

    // The last opening of `packetPath` never ended (the program died in
    // it). True when the user wants its unpacked files discarded (replies
    // are kept) rather than tried again.
    virtual bool askDiscardFailedPacket(std::string_view packetPath) = 0;

    // The packet file dialog starting in `packetDirectory`; nothing when
    // the user cancels.
    virtual std::optional<std::string> choosePacket(const std::string& packetDirectory) = 0;

    // The hourglass while long work runs.
    virtual void setBusy(bool busy) = 0;
    virtual void setTitle(std::string_view title) = 0;
    virtual void setSaveRepliesEnabled(bool enabled) = 0;

    // The packet's user name replaces the configured one.
    virtual void setUserName(std::string_view userName) = 0;

    // The conference list of the newly opened packet.
    virtual void showConferenceList() = 0;
    // A read window on PERSONAL at its first message.
    virtual void openPersonalReader() = 0;
    virtual void enterConferenceListState() = 0;
    // The conference list shows new counts.
    virtual void refreshConferenceList() = 0;

    // Closes the windows of the packet, those `reason` takes with it. False
    // when a window refused to close.
    virtual bool closePacketWindows(CloseReason reason) = 0;
    virtual void enterNoPacketState() = 0;

    // Keeps the interface alive while an archiver runs; empty for none.
    virtual std::function<void()> waitHook() { return {}; }
};

} // namespace falvor
