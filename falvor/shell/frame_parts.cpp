#include "falvor/shell/frame_parts.h"

#include "falvor/archive/archiver.h"
#include "falvor/shell/configuration.h"
#include "platform/ui/user_dialogs.h"

#include <QCoreApplication>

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

// Until the packet file manager is plugged in, a plain file dialog in the
// packet directory picks the packet.
std::optional<std::string> choosePacketFile(QWidget* parent, Configuration&, const std::string& packetDirectory)
{
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.directory = QString::fromStdString(packetDirectory);
    request.filters = {QStringLiteral("QWK Packets (*.qwk *.QWK)"), QStringLiteral("All Files (*)")};
    const auto chosen = platform::userDialogs().openFileName(parent, request);
    if (!chosen)
        return std::nullopt;
    return chosen->toStdString();
}

} // namespace

FrameParts defaultFrameParts()
{
    FrameParts parts;
    // Plug in here: the toolbar (makeToolbar), the conference list
    // (makeConferenceWindow), the read window (openReader) and the packet
    // file manager (choosePacket).
    parts.choosePacket = choosePacketFile;
    parts.archiver = configuredArchiver;
    return parts;
}

} // namespace falvor
