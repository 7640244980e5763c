#pragma once

// The application's MDI frame "Falvor": it builds the menu, accelerators,
// toolbar, status line and MDI area, and plugs in the parts that do the
// work: the command table (frame_commands.h), the command states
// (frame_states.h) and the windows of the open packet (packet_windows.h).
// Of its own it keeps the program's start, its shutdown and the window
// messages sent to it.

#include "falvor/config/configuration.h"
#include "falvor/shell/command_tables.h"
#include "falvor/shell/frame_parts.h"
#include "platform/ui/command_target.h"
#include "platform/ui/message_window.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QMdiArea;
class QMenu;
class QPrinter;

namespace platform {
class AcceleratorFilter;
class CommandDispatcher;
class HelpViewer;
} // namespace platform

namespace falvor {

class FrameCommands;
class FrameSessionUi;
class FrameStates;
class PacketSession;
class PacketWindows;
class StatusLine;

class MainFrame : public QMainWindow, public platform::MessageWindow, public platform::CommandTarget {
    Q_OBJECT

public:
    // Loads the settings (the first start asks for the paths), builds the
    // menu, toolbar and status line and creates the work directory.
    explicit MainFrame(FrameParts parts = defaultFrameParts(), QWidget* parent = nullptr);
    ~MainFrame() override;

    // Shows the frame maximised when the settings say so.
    void showAsConfigured();

    FrameState state() const;
    bool insertMode() const;
    QFont readerFont() const;
    QSize readerCell() const;

    Configuration& configuration() { return configuration_; }
    PacketSession& session() { return *session_; }
    PacketWindows& packetWindows() { return *windows_; }
    FrameStates& states() { return *states_; }
    platform::CommandDispatcher& commands() { return *commands_; }
    platform::AcceleratorFilter& accelerators() { return *accelerators_; }
    QMdiArea& mdiArea() { return *mdi_; }
    StatusLine& statusLine() { return *status_; }
    QWidget* toolbar() const { return toolbar_; }
    const ToolbarChoice& toolbarChoice() const { return toolbarChoice_; }
    QPrinter& printer() { return *printer_; }

    bool handleCommand(int command) override;

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void runFirstStart();
    void startToolbox() const;
    void onFirstPaint();
    void showSplash();
    void tellToolbox(bool frameMinimised) const;

    FrameParts parts_;
    Configuration configuration_;
    std::unique_ptr<FrameSessionUi> sessionUi_;
    std::unique_ptr<PacketSession> session_;
    platform::CommandDispatcher* commands_ = nullptr;
    std::unique_ptr<platform::AcceleratorFilter> accelerators_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<platform::HelpViewer> help_;
    std::unique_ptr<FrameStates> states_;
    std::unique_ptr<PacketWindows> windows_;
    std::unique_ptr<FrameCommands> frameCommands_;
    QMdiArea* mdi_ = nullptr;
    StatusLine* status_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    ToolbarChoice toolbarChoice_{};
    // Timer 1: its first tick ends the start-up splash.
    QTimer splashTimer_;
    QPointer<QWidget> splash_;
    bool firstPaint_ = true;
    bool shutDown_ = false;
};

} // namespace falvor
