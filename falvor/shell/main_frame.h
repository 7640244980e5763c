#pragma once

// The application's MDI frame "Falvor": menu, accelerators and command
// states, the status line, the toolbar, the MDI area in which every window
// of the open packet lives, and the program's start and shutdown.

#include "falvor/browse/conference_window_host.h"
#include "falvor/shell/command_tables.h"
#include "falvor/config/configuration.h"
#include "falvor/shell/frame_parts.h"
#include "platform/ui/command_target.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_window.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;
class QMenu;
class QPrinter;

namespace platform {
class AcceleratorFilter;
class CommandDispatcher;
} // namespace platform

namespace falvor {

class FrameSessionUi;
class PacketSession;
struct SessionSettings;
class StatusLine;

class MainFrame : public QMainWindow,
                  public platform::MessageWindow,
                  public platform::CommandTarget,
                  public ConferenceWindowHost {
    Q_OBJECT

public:
    // Loads the settings (the first start asks for the paths), builds the
    // menu, toolbar and status line and creates the work directory.
    explicit MainFrame(FrameParts parts = defaultFrameParts(), QWidget* parent = nullptr);
    ~MainFrame() override;

    // Shows the frame maximised when the settings say so.
    void showAsConfigured();

    void enterState(FrameState state);
    FrameState state() const { return state_; }

    bool insertMode() const { return insertMode_; }
    QSize readerCell() const { return readerCell_; }

    Configuration& configuration() { return configuration_; }
    platform::CommandDispatcher& commands() { return *commands_; }
    platform::AcceleratorFilter& accelerators() { return *accelerators_; }
    QMdiArea& mdiArea() { return *mdi_; }
    StatusLine& statusLine() { return *status_; }
    QWidget* toolbar() const { return toolbar_; }
    const ToolbarChoice& toolbarChoice() const { return toolbarChoice_; }
    QPrinter& printer() { return *printer_; }

    bool handleCommand(int command) override;

    // ConferenceWindowHost
    PacketSession& session() override { return *session_; }
    void enterConferenceListState() override;
    void setCommandEnabled(int command, bool enabled) override;
    void openReader(std::size_t position) override;
    // The read window on PERSONAL that opening a packet with personal mail
    // brings up.
    void openPersonalReader();
    void enterNewMessage(std::size_t position) override;
    QFont readerFont() const override { return readerFont_; }
    QRect workArea() const override;
    std::optional<QRect> savedConferenceWindowRect() const override;

    // For the session's windows.
    void showConferenceWindow();
    void refreshConferenceList();
    // False when a window refused to close.
    bool closePacketWindows(bool includingConferenceList);
    void refreshPacketStatus();

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class PacketWork;

    void buildWindow();
    void loadConfiguration();
    void runFirstStart();
    SessionSettings sessionSettings() const;
    void applyDirectories();
    void startToolbox() const;
    void onFirstPaint();
    void fillWindowMenu();
    void saveSettings();

    void openPacket();
    void closePacket(bool closeAllWindows);
    void saveReplies();
    void quickExit();
    void showAttachments();
    void configurePaths();
    void editUserOptions();
    void chooseFont();
    void setReaderFont(const QFont& font);
    void showAbout();
    void showNotAvailableYet();
    void toggleInsertMode();
    bool packetHasAttachments() const;

    FrameParts parts_;
    Configuration configuration_;
    std::unique_ptr<FrameSessionUi> sessionUi_;
    std::unique_ptr<PacketSession> session_;
    platform::CommandDispatcher* commands_ = nullptr;
    std::unique_ptr<platform::AcceleratorFilter> accelerators_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<platform::HelpViewer> help_;
    QMdiArea* mdi_ = nullptr;
    StatusLine* status_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    ToolbarChoice toolbarChoice_{};
    QFont readerFont_;
    QSize readerCell_;
    FrameState state_ = FrameState::NoPacket;
    bool firstPaint_ = true;
    bool quickExit_ = false;
    bool insertMode_ = true;
    bool endWithoutSaving_ = false;
    bool shutDown_ = false;
    bool packetWorkRunning_ = false;
    bool directoriesPending_ = false;
};

} // namespace falvor
