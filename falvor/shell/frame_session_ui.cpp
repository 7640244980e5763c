#include "falvor/shell/frame_session_ui.h"

#include "falvor/session/packet_session.h"
#include "falvor/shell/main_frame.h"
#include "platform/ui/user_dialogs.h"

#include <QApplication>

namespace falvor {
namespace {

platform::MessageIcon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return platform::MessageIcon::Information;
    case MessageIcon::Question:
        return platform::MessageIcon::Question;
    case MessageIcon::Exclamation:
        return platform::MessageIcon::Exclamation;
    case MessageIcon::Stop:
        break;
    }
    return platform::MessageIcon::Stop;
}

QString text(std::string_view value)
{
    return QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

FrameSessionUi::FrameSessionUi(MainFrame& frame, const FrameParts& parts)
    : frame_{frame}
    , parts_{parts}
{
}

bool FrameSessionUi::askYesNo(std::string_view caption, std::string_view question)
{
    return platform::messageBox(&frame_, text(question), text(caption), platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo) == platform::Answer::Yes;
}

void FrameSessionUi::showMessage(std::string_view caption, std::string_view message, MessageIcon icon)
{
    platform::messageBox(&frame_, text(message), text(caption), iconOf(icon));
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
    frame_.setWindowTitle(text(title));
    frame_.refreshPacketStatus();
}

void FrameSessionUi::setSaveRepliesEnabled(bool enabled)
{
    frame_.setCommandEnabled(104, enabled);
}

void FrameSessionUi::setUserName(std::string_view userName)
{
    frame_.configuration().adoptPacketUserName(userName);
}

void FrameSessionUi::showConferenceList()
{
    frame_.showConferenceWindow();
}

void FrameSessionUi::openPersonalReader()
{
    frame_.openPersonalReader();
}

void FrameSessionUi::enterConferenceListState()
{
    frame_.enterConferenceListState();
}

void FrameSessionUi::refreshConferenceList()
{
    frame_.refreshConferenceList();
}

bool FrameSessionUi::closePacketWindows(bool includingConferenceList)
{
    return frame_.closePacketWindows(includingConferenceList);
}

void FrameSessionUi::enterNoPacketState()
{
    frame_.enterState(FrameState::NoPacket);
}

std::function<void()> FrameSessionUi::waitHook()
{
    return [] { QCoreApplication::processEvents(); };
}

} // namespace falvor
