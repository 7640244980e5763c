#include "falvor/shell/frame_parts.h"

#include "falvor/archive/archiver.h"
#include "falvor/browse/conference_window.h"
#include "falvor/config/configuration.h"
#include "falvor/dialogs/packet_file_manager.h"
#include "falvor/reader/read_window.h"
#include "falvor/session/packet_session.h"
#include "falvor/toolbar/toolbar_window.h"
#include "platform/base/files.h"
#include "platform/ui/system_text.h"

#include <QCoreApplication>
#include <QProcess>

namespace falvor {
namespace {

ArchiverCall configuredArchiver(const Configuration& configuration)
{
    ArchiverSettings archiver;
    archiver.mode = configuration.record.archiverMode();
    archiver.customPackCommand = configuration.record.customPackCommand();
    archiver.customUnpackCommand = configuration.record.customUnpackCommand();
    archiver.programDirectory = configuration.settings.programDirectory();
    return [archiver](ArchiveDirection direction, std::string_view archive, std::string_view second) {
        // The interface stays alive while the archiver runs.
        return runArchiver(archiver, direction, archive, second, ProgramSearch::fromEnvironment(),
                           [] { QCoreApplication::processEvents(); });
    };
}

QWidget* makeToolbar(QWidget* parent, platform::CommandDispatcher& commands, const ToolbarChoice& choice,
                     platform::WindowHandle frame)
{
    auto* toolbar = new ToolbarWindow{QString::fromLatin1(choice.resource.data(), qsizetype(choice.resource.size())),
                                      ToolbarOrientation::Horizontal, frame, commands, parent};
    if (toolbar->failed()) { // no description: no strip at all
        delete toolbar;
        return nullptr;
    }
    return toolbar;
}

// The toolbox is optional: without it the program says nothing.
void startToolboxProgram(const std::string& programDirectory)
{
    if (const auto program = platform::findFileNoCase(programDirectory, "Toolbox.Exe"))
        QProcess::startDetached(platform::fromSystemText(*program), {});
}

} // namespace

FrameParts defaultFrameParts()
{
    FrameParts parts;
    parts.makeToolbar = makeToolbar;
    parts.openConferenceWindow = [](QMdiArea& area, ConferenceWindowHost& host) -> QWidget* {
        return ConferenceWindow::open(area, host);
    };
    parts.openReader = [](QMdiArea& area, ReadWindowHost& host, std::size_t position) {
        return !ReadWindow::open(area, host, position)->cursor().failed();
    };
    parts.choosePacket = runPacketFileManager;
    parts.archiver = configuredArchiver;
    parts.startToolbox = startToolboxProgram;
    return parts;
}

SessionSettings sessionSettingsOf(const Configuration& configuration, const FrameParts& parts)
{
    const Settings& settings = configuration.settings;
    SessionSettings session;
    session.workDirectory = settings.workDirectory();
    session.packetDirectory = settings.packetDirectory();
    session.replyDirectory = settings.replyDirectory();
    session.programDirectory = settings.programDirectory();
    session.importReplies = settings.importRep;
    if (parts.archiver)
        session.archiver = parts.archiver(configuration);
    return session;
}

} // namespace falvor
