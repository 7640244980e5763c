/*
 * Runs the Packet menu's screen commands. Each one resolves a file in the work directory through
 * the checks of board_screens, and reports a missing file or a failed open in an error box with a
 * stop icon. Otherwise it hands the title and path to the caller's OpenScreenViewer.
 */
#include "falvor/dialogs/board_screen_commands.h"

#include "falvor/dialogs/bbs_info_dialog.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"

#include <filesystem>

namespace falvor {
namespace {

const QString bulletinTitle = QStringLiteral("Bulletin");

void showError(QWidget* parent, const std::string& text)
{
    platform::messageBox(parent, platform::fromSystemText(text), QStringLiteral("Error"), platform::MessageIcon::Stop);
}

// Only the file name goes into the message, not the full path.
void openScreen(QWidget* parent, const QString& title, const std::string& path, const OpenScreenViewer& open)
{
    if (!open(title, path))
        showError(parent, unreadableScreenMessage(std::filesystem::path{path}.filename().string()));
}

} // namespace

void showBoardScreen(QWidget* parent, const std::string& workDirectory, const ControlDat& control, BoardScreen screen,
                     const OpenScreenViewer& open)
{
    const BoardScreenFile file = boardScreenFile(screen, control);
    // Any name findScreenFile rejects, including one not found, gives the missing-screen message,
    // which says so separately when the packet names no file at all.
    const std::optional<std::string> path = findScreenFile(workDirectory, file.fileName);
    if (!path) {
        showError(parent, missingScreenMessage(file));
        return;
    }
    openScreen(parent, QString::fromStdString(file.title), *path, open);
}

void chooseBulletin(QWidget* parent, const std::string& workDirectory, const OpenScreenViewer& open)
{
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.directory = platform::fromSystemText(workDirectory);
    // Packets name their bulletins in either case.
    request.filters = {QStringLiteral("Bulletin Files (blt*.* BLT*.*)")};
    const std::optional<QString> chosen = platform::userDialogs().openFileName(parent, request);
    if (!chosen)
        return;
    const std::string path = platform::toSystemText(*chosen);
    // The file dialog can browse anywhere, so the chosen path is checked again to lie directly in
    // the work directory; a path elsewhere is reported as a missing bulletin.
    if (!screenFileInWorkDirectory(workDirectory, path)) {
        showError(parent, missingScreenMessage({std::filesystem::path{path}.filename().string(), "Bulletin"}));
        return;
    }
    openScreen(parent, bulletinTitle, path, open);
}

void showBoardInformation(QWidget* parent, const ControlDat& control)
{
    BbsInfoDialog dialog{control, parent};
    platform::execDialog(dialog);
}

} // namespace falvor
