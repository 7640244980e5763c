#include "falvor/shell/frame_session_ui.h"

#include "falvor/resources/command_ids.h"
#include "falvor/session/packet_session.h"
#include "falvor/shell/frame_states.h"
#include "falvor/shell/main_frame.h"
#include "falvor/shell/packet_windows.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"

#include <QApplication>

namespace falvor {

FrameSessionUi::FrameSessionUi(MainFrame& frame, const FrameParts& parts)
    : frame_{frame}
    , parts_{parts}
{
}

bool FrameSessionUi::askYesNo(std::string_view caption, std::string_view question)
{
    return platform::messageBox(&frame_, platform::fromSystemText(question), platform::fromSystemText(caption),
                                platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        == platform::Answer::Yes;
}

void FrameSessionUi::showMessage(std::string_view caption, std::string_view message, MessageIcon icon)
{
    platform::messageBox(&frame_, platform::fromSystemText(message), platform::fromSystemText(caption), icon);
}

bool FrameSessionUi::askDiscardFailedPacket(std::string_view packetPath)
{
    const QString question = QStringLiteral("The last opening of %1 did not finish.\n\n"
                                            "Discard its unpacked files? Replies found with them are moved to the "
                                            "reply directory first. No tries to open it again.")
                                 .arg(platform::fromSystemText(packetPath));
    return platform::messageBox(&frame_, question, QStringLiteral("Open Packet"), platform::MessageIcon::Exclamation,
                                platform::MessageButtons::YesNo) == platform::Answer::Yes;
}

std::optional<std::string> FrameSessionUi::choosePacket(const std::string& packetDirectory)
{
    if (!parts_.choosePacket)
        return std::nullopt;
    return parts_.choosePacket(&frame_, frame_.configuration(), packetDirectory);
}

void FrameSessionUi::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FrameSessionUi::setTitle(std::string_view title)
{
    frame_.setWindowTitle(platform::fromSystemText(title));
    frame_.states().refreshPacketStatus();
}

void FrameSessionUi::setSaveRepliesEnabled(bool enabled)
{
    frame_.states().setCommandEnabled(command::SaveReplies, enabled);
}

void FrameSessionUi::setUserName(std::string_view userName)
{
    frame_.configuration().adoptPacketUserName(userName);
}

void FrameSessionUi::showConferenceList()
{
    frame_.packetWindows().showConferenceWindow();
}

void FrameSessionUi::openPersonalReader()
{
    frame_.packetWindows().openPersonalReader();
}

void FrameSessionUi::enterConferenceListState()
{
    frame_.states().enterConferenceListState();
}

void FrameSessionUi::refreshConferenceList()
{
    frame_.packetWindows().refreshConferenceList();
}

bool FrameSessionUi::closePacketWindows(bool includingConferenceList)
{
    return frame_.packetWindows().closePacketWindows(includingConferenceList);
}

void FrameSessionUi::enterNoPacketState()
{
    frame_.states().enter(FrameState::NoPacket);
}

std::function<void()> FrameSessionUi::waitHook()
{
    return [] { QCoreApplication::processEvents(); };
}

} // namespace falvor
