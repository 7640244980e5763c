#pragma once

// What the frame does for each of its commands: one table of command id to
// handler. Packet work (opening, closing, saving, leaving, new paths) runs
// the archiver with the event loop going, so a second such command waits
// until the first one is done.

#include "falvor/session/session_observer.h"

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

class FrameCommands final : public SessionObserver {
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

    // Marks packet work in progress for its lifetime.
    class PacketWork {
    public:
        explicit PacketWork(FrameCommands& commands);
        ~PacketWork();
        PacketWork(const PacketWork&) = delete;
        PacketWork& operator=(const PacketWork&) = delete;

    private:
        FrameCommands& commands_;
    };
    bool packetWorkRunning() const { return packetWorkRunning_; }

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
    void configurePaths();
    void editUserOptions();
    void chooseFont();
    void applyDirectories();

    Context context_;
    std::map<int, std::function<void()>> handlers_;
    bool packetWorkRunning_ = false;
    bool directoriesPending_ = false;
    bool quickExitChosen_ = false;
    bool endWithoutSaving_ = false;
};

} // namespace falvor
