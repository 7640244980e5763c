#pragma once

// The packet session's user interface in the main frame: questions and
// messages through the dialogs seam, the hourglass, the title and the
// windows of the open packet.

#include "falvor/session/session_ui.h"

namespace falvor {

class MainFrame;
struct FrameParts;

class FrameSessionUi final : public SessionUi {
public:
    FrameSessionUi(MainFrame& frame, const FrameParts& parts);

    bool askYesNo(std::string_view caption, std::string_view text) override;
    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override;
    bool askDiscardFailedPacket(std::string_view packetPath) override;
    std::optional<std::string> choosePacket(const std::string& packetDirectory) override;
    void setBusy(bool busy) override;
    void setTitle(std::string_view title) override;
    void setSaveRepliesEnabled(bool enabled) override;
    void setUserName(std::string_view userName) override;
    void showConferenceList() override;
    void openPersonalReader() override;
    void enterConferenceListState() override;
    void refreshConferenceList() override;
    bool closePacketWindows(CloseReason reason) override;
    void enterNoPacketState() override;
    std::function<void()> waitHook() override;

private:
    MainFrame& frame_;
    const FrameParts& parts_;
};

} // namespace falvor
