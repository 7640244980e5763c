#include "falvor/reader/reader_settings.h"

#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

namespace falvor {

CursorPacket cursorPacketOf(PacketSession& session)
{
    const SessionSettings& settings = session.settings();
    const std::string& work = settings.workDirectory;
    std::string replies;
    if (const ReplyStore* store = session.replyStore())
        replies = store->isOpen() ? store->temporaryPath() : store->messagePath();
    return CursorPacket{
        .conferences = session.conferences(),
        .marks = session.readMarks(),
        .workDirectory = work,
        .programDirectory = settings.programDirectory,
        .messagesPath =
            platform::findFileNoCase(work, "MESSAGES.DAT").value_or(platform::joinPath(work, "MESSAGES.DAT")),
        .replyFilePath = std::move(replies),
    };
}

NavigationSettings navigationSettingsOf(const Settings& settings)
{
    return NavigationSettings{
        .sort = settings.sort,
        .scanNotify = settings.scanNotify,
        .reScanReplies = settings.reScanReplies,
        .beepOnConference = settings.beepOnConference,
    };
}

DisplaySettings displaySettingsOf(const Settings& settings)
{
    return DisplaySettings{
        .userName = settings.userName,
        .beepOnPersonal = settings.beepOnPersonal,
        .autoAnsi = settings.autoAnsi,
        .colourised = settings.readColorized,
    };
}

} // namespace falvor
