#pragma once

// What the frame does for each of its commands: one table of command id to
// handler. Packet work (opening, closing, saving) runs the archiver with the
// event loop going: while the session is busy with it, the commands that
// start packet work or end the program (leaving, new paths) are refused.

#include "falvor/compose/pick_list.h"
#include "falvor/dialogs/board_screen_commands.h"
#include "falvor/session/session_observer.h"
#include "falvor/shell/define_windows_host.h"

#include <QPointer>

#include <functional>
#include <map>

class QMdiArea;
class QPrinter;
class QWidget;

namespace platform {
class HelpViewer;
}

namespace falvor {

class Configuration;
class FrameStates;
class PacketSession;
class PacketWindows;
struct FrameParts;

class DefineWindows;

class FrameCommands final : public SessionObserver, private DefineWindowsHost {
public:
    struct Context {
        QWidget& frame; // parent of every dialog; closed by Exit
        Configuration& configuration;
        PacketSession& session;
        PacketWindows& windows;
        FrameStates& states;
        QMdiArea& area;
        QPrinter& printer;
        platform::HelpViewer& help;
        const FrameParts& parts;
    };

    explicit FrameCommands(Context context);

    // False for a command the frame does not handle.
    bool handle(int id);

    // Quick exit was chosen: the packet stays unpacked for the next start.
    bool quickExitChosen() const { return quickExitChosen_; }
    // The user left the first configuration unfinished: nothing is saved.
    bool endWithoutSaving() const { return endWithoutSaving_; }

    // Saves FALVOR.INI and Falvor.Cfg, the reader font with them; a failure
    // is shown.
    void saveSettings();

    // The open packet keeps the directories it was opened in; paths changed
    // meanwhile take effect as soon as it has closed, whatever closed it.
    void packetClosed() override;

private:
    void openPacket();
    void closePacket(bool closeAllWindows);
    void saveReplies();
    void quickExit();
    void showAttachments();
    OpenScreenViewer screenViewer();
    void showScreen(BoardScreen screen);
    void showBulletin();
    void showBoardStatistics();
    void configurePaths();
    void editUserOptions();
    void editReplyOptions();
    void chooseFont();
    void enterNewMessage();
    void editTwitLists();
    void editPickList(PickListKind kind);
    void applyDirectories();
    void defineWindows();

    // DefineWindowsHost
    WindowRect savedWindowRect(SavedWindow window) const override;
    void setSavedWindowRect(SavedWindow window, const WindowRect& rect) override;
    void saveConfiguration() override { saveSettings(); }

    Context context_;
    std::map<int, std::function<void()>> handlers_;
    bool directoriesPending_ = false;
    bool quickExitChosen_ = false;
    bool endWithoutSaving_ = false;
    QPointer<DefineWindows> defineWindows_;
};

} // namespace falvor
