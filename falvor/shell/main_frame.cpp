#include "falvor/shell/main_frame.h"

#include "falvor/dialogs/path_config_dialog.h"
#include "falvor/dialogs/printer_setup.h"
#include "falvor/dialogs/user_options_dialog.h"
#include "falvor/session/packet_session.h"
#include "falvor/resources/resources.h"
#include "falvor/shell/frame_client.h"
#include "falvor/shell/frame_session_ui.h"
#include "falvor/shell/program_files.h"
#include "falvor/shell/status_line.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/ui/accelerator_filter.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/log_font.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menu_table.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/user_dialogs.h"
#include "platform/ui/window_messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace falvor {
namespace {

const QString conferenceWindowClass = QStringLiteral("ListConfs");
constexpr const char* programVersion = "1.0";

// Commands whose dialogs are not part of the program yet stay greyed.
// Commands of windows and dialogs still to come: each says so when chosen.
constexpr int laterCommands[] = {401, 402, 403, 404, 405, 406, 407, 504, 506, 603, 604, 606, 607, 608, 609, 701};

QString fromStd(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 640;
}

} // namespace

MainFrame::MainFrame(FrameParts parts, QWidget* parent)
    : QMainWindow{parent}
    , parts_{std::move(parts)}
    , sessionUi_{std::make_unique<FrameSessionUi>(*this, parts_)}
{
    setObjectName(QStringLiteral("Falvor"));
    platform::setWindowClassName(this, QStringLiteral("Falvor"));
    setWindowTitle(QStringLiteral("Falvor Reader"));
    setWindowIcon(loadIcon(QStringLiteral("aaa")));

    const bool configured = configuration_.load();
    copyMissingProgramFiles(platform::executableDirectory(), configuration_.settings.programDirectory());
    buildWindow();
    printer_ = std::make_unique<QPrinter>();

    enterState(FrameState::NoPacket);
    commands_->setEnabled(104, false); // the conference list enables it when there are replies
    if (configured) {
        setReaderFont(platform::fontFromLogFont(configuration_.record.readerFont()));
        session_ = std::make_unique<PacketSession>(sessionSettings(), *sessionUi_);
    } else {
        runFirstStart();
    }
    platform::makeDirectory(session_->settings().workDirectory);
    help_ = std::make_unique<platform::HelpViewer>(fromStd(configuration_.settings.programDirectory()), this);
    startToolbox();
}

MainFrame::~MainFrame() = default;

void MainFrame::buildWindow()
{
    commands_ = new platform::CommandDispatcher{this};
    accelerators_ = std::make_unique<platform::AcceleratorFilter>(*commands_);
    for (platform::AcceleratorTable& table : acceleratorTables())
        accelerators_->addTable(std::move(table));

    const std::vector<QMenu*> popups = platform::buildMenuBar(*menuBar(), qwkMenu(), *commands_);
    windowMenu_ = popups.at(windowMenuPosition);
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainFrame::fillWindowMenu);

    auto* client = new FrameClient{this};
    toolbarChoice_ = chooseToolbar(configuration_.settings.toolbarType, screenWidth());
    if (toolbarChoice_.shown() && parts_.makeToolbar)
        toolbar_ = parts_.makeToolbar(client, *commands_, toolbarChoice_, handle());
    mdi_ = new QMdiArea{client};
    mdi_->setBackground(QColor{0x80, 0x80, 0x80});
    status_ = new StatusLine{client};
    client->setParts(toolbar_, mdi_, status_);
    setCentralWidget(client);

    auto* tracker = new platform::MenuTracker{*menuBar()};
    connect(tracker, &platform::MenuTracker::itemHighlighted, status_, &StatusLine::setHelpCommand);
    connect(tracker, &platform::MenuTracker::popupHighlighted, status_, [this] { status_->setHelpCommand(0); });
    connect(tracker, &platform::MenuTracker::menuClosed, status_, [this] { status_->setHelpCommand(0); });
    connect(commands_, &platform::CommandDispatcher::commandHovered, status_, &StatusLine::setHelpCommand);
    connect(commands_, &platform::CommandDispatcher::commandDispatched, status_,
            [this] { status_->setHelpCommand(0); });
}

// No Falvor.Cfg yet: the paths default to the program directory, the user
// confirms them, and the sample packet is put where packets are looked for.
void MainFrame::runFirstStart()
{
    configuration_.prepareFirstStart();
    setReaderFont(platform::oemFixedFont());
    PathConfigDialog paths{configuration_, this};
    platform::execDialog(paths);
    session_ = std::make_unique<PacketSession>(sessionSettings(), *sessionUi_);
    saveSettings();
    copySamplePacket(configuration_.settings.programDirectory(), configuration_.settings.packetDirectory());
    session_->setFirstRun(true);
}

SessionSettings MainFrame::sessionSettings() const
{
    const Settings& settings = configuration_.settings;
    SessionSettings session;
    session.workDirectory = settings.workDirectory();
    session.packetDirectory = settings.packetDirectory();
    session.replyDirectory = settings.replyDirectory();
    session.programDirectory = settings.programDirectory();
    session.importReplies = settings.importRep;
    if (parts_.archiver)
        session.archiver = parts_.archiver(configuration_);
    return session;
}

// The open packet keeps the directories it was opened in; new ones take
// effect once it is closed.
void MainFrame::applyDirectories()
{
    directoriesPending_ = session_->isOpen();
    if (directoriesPending_)
        return;
    session_->setSettings(sessionSettings());
    platform::makeDirectory(session_->settings().workDirectory);
}

void MainFrame::startToolbox() const
{
    if (!configuration_.settings.useToolbox)
        return;
    // The toolbox is optional: without it the program says nothing.
    if (const auto program = platform::findFileNoCase(configuration_.settings.programDirectory(), "Toolbox.Exe"))
        QProcess::startDetached(fromStd(*program), {});
}

void MainFrame::showAsConfigured()
{
    // The normal size comes first: it is what restoring a maximised frame
    // gives, and what shows where nothing can maximise a window.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !testAttribute(Qt::WA_Resized))
        resize(screen->availableGeometry().size() * 4 / 5);
    if (configuration_.settings.startMaximized)
        showMaximized();
    else
        show();
}

void MainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstPaint_) {
        firstPaint_ = false;
        // Opening runs the archiver and may ask questions: not inside the
        // paint itself, but as soon as the window is up.
        QTimer::singleShot(0, this, &MainFrame::onFirstPaint);
    }
}

void MainFrame::onFirstPaint()
{
    const bool leftByQuickExit =
        platform::findFileNoCase(session_->settings().workDirectory, "Control.Dat").has_value();
    if (leftByQuickExit || session_->firstRun() || configuration_.settings.fileOpenOnLoad)
        openPacket();
    refreshPacketStatus();
}

void MainFrame::saveSettings()
{
    const platform::LogFont stored = platform::logFontFromFont(readerFont_, configuration_.record.readerFont());
    const platform::Status saved = configuration_.save(stored);
    if (!saved)
        platform::messageBox(this, fromStd(saved.message()), QStringLiteral("Error"), platform::MessageIcon::Stop);
}

void MainFrame::enterState(FrameState state)
{
    state_ = state;
    platform::enterCommandState(commandState(state), *commands_, *accelerators_);
    if (state != FrameState::NoPacket && session_) {
        const PacketScreens& screens = session_->screens();
        const bool present[] = {screens.newFiles, screens.bulletins, screens.news,
                                screens.sessionLog, screens.welcome, screens.goodbye};
        for (int command = firstScreenCommand; command <= lastScreenCommand; ++command)
            commands_->setEnabled(command, present[command - firstScreenCommand]);
    }
    commands_->setEnabled(attachmentsCommand, state != FrameState::NoPacket && packetHasAttachments());
    refreshPacketStatus();
}

bool MainFrame::packetHasAttachments() const
{
    return session_ && session_->isOpen() && !session_->isClosing() &&
           platform::findFileNoCase(session_->settings().workDirectory, "ATTACHED.LST").has_value();
}

void MainFrame::refreshPacketStatus()
{
    if (!session_ || !session_->isOpen() || session_->isClosing()) {
        status_->setPacketText({});
        return;
    }
    const ControlDat& control = session_->control();
    status_->setPacketText(fromStd(packetStatusText(control.bbsid, control.extended[23], control.extended[22])));
}

bool MainFrame::handleCommand(int command)
{
    // The archiver runs with the event loop going: a second packet
    // operation, or leaving, must wait until the first one is done.
    constexpr int packetCommands[] = {102, 103, 104, 24338, 24341, 24340, 601};
    if (packetWorkRunning_ && std::ranges::find(packetCommands, command) != std::end(packetCommands))
        return true;

    switch (command) {
    case 102:
        openPacket();
        return true;
    case 103:
        closePacket(false);
        return true;
    case 24338:
        closePacket(true);
        return true;
    case 104:
        saveReplies();
        return true;
    case 107:
        setUpPrinter(this, *printer_);
        return true;
    case 24341:
        quickExit();
        return true;
    case 24340:
        close();
        return true;
    case 295:
        toggleInsertMode();
        return true;
    case 301:
        showConferenceWindow();
        return true;
    case 511:
        showAttachments();
        return true;
    case 601:
        configurePaths();
        return true;
    case 602:
        editUserOptions();
        return true;
    case 605:
        chooseFont();
        return true;
    case 24337:
        mdi_->cascadeSubWindows();
        return true;
    case 24336:
        mdi_->tileSubWindows();
        return true;
    case 999:
        showAbout();
        return true;
    case 24335:
        // Minimised windows line up along the bottom; tiling brings them
        // back into view, which is all arranging icons did.
        mdi_->tileSubWindows();
        return true;
    case platform::HelpViewer::IndexCommand:
    case platform::HelpViewer::KeyboardCommand:
    case platform::HelpViewer::UsingHelpCommand:
        return help_->handleHelpCommand(command);
    default:
        if (std::find(std::begin(laterCommands), std::end(laterCommands), command) != std::end(laterCommands)) {
            showNotAvailableYet();
            return true;
        }
        return false;
    }
}

void MainFrame::showNotAvailableYet()
{
    platform::messageBox(this, QStringLiteral("This part of Falvor Reader is not available yet."),
                         QStringLiteral("Falvor Reader"), platform::MessageIcon::Information,
                         platform::MessageButtons::Ok);
}

platform::MessageResult MainFrame::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                 platform::LParam lParam)
{
    switch (message) {
    case platform::WM_COMMAND:
        commands_->dispatch(static_cast<int>(wParam));
        break;
    case platform::WM_INDEXACTIVE:
        enterState(FrameState::Index);
        break;
    case platform::WM_WRITEACTIVE:
        enterState(FrameState::Write);
        break;
    case platform::WM_ANSIACTIVE:
        enterState(FrameState::Ansi);
        break;
    case platform::WM_REPLYSTORED:
        refreshConferenceList();
        break;
    case platform::WM_COMMANDHINT:
        status_->setHelpCommand(lParam < 10 ? static_cast<int>(wParam) : 0);
        break;
    case platform::WM_STATUSHELP:
        status_->update();
        break;
    default:
        break;
    }
    return 0;
}

// Marks the packet work in progress for its lifetime.
class MainFrame::PacketWork {
public:
    explicit PacketWork(bool& running) : running_{running} { running_ = true; }
    ~PacketWork() { running_ = false; }
    PacketWork(const PacketWork&) = delete;
    PacketWork& operator=(const PacketWork&) = delete;

private:
    bool& running_;
};

void MainFrame::openPacket()
{
    PacketWork work{packetWorkRunning_};
    if (directoriesPending_)
        applyDirectories();
    session_->openPacket();
}

void MainFrame::closePacket(bool closeAllWindows)
{
    if (!session_->isOpen())
        return;
    PacketWork work{packetWorkRunning_};
    if (session_->confirmAndClosePacket() && closeAllWindows)
        platform::closeAllMdiChildren(*mdi_);
    if (directoriesPending_)
        applyDirectories();
}

void MainFrame::saveReplies()
{
    if (!session_->isOpen())
        return;
    PacketWork work{packetWorkRunning_};
    const platform::Status saved = session_->saveReplies();
    if (!saved)
        platform::messageBox(this, fromStd(saved.message()), QStringLiteral("Error"), platform::MessageIcon::Stop);
}

void MainFrame::quickExit()
{
    if (session_->isOpen())
        session_->quickExit();
    quickExit_ = true;
    close();
}

void MainFrame::showAttachments()
{
    if (!packetHasAttachments()) {
        platform::messageBox(this, QStringLiteral("There are no file attachments in this packet."),
                             QStringLiteral("Error"), platform::MessageIcon::Stop);
        return;
    }
    showNotAvailableYet(); // the attachments dialog comes later
}

void MainFrame::configurePaths()
{
    PathConfigDialog paths{configuration_, this};
    if (platform::execDialog(paths) == QDialog::Accepted) {
        saveSettings();
        applyDirectories();
    }
    if (!platform::fileExists(configuration_.cfgFilePath())) {
        platform::messageBox(this, QStringLiteral("Please re-start the Falvor Reader when you are ready to configure it..."),
                             QStringLiteral("Error"), platform::MessageIcon::Stop);
        endWithoutSaving_ = true;
        close();
    }
}

void MainFrame::editUserOptions()
{
    UserOptionsDialog options{configuration_, readerFont_, this};
    if (platform::execDialog(options) == QDialog::Accepted)
        saveSettings();
}

void MainFrame::chooseFont()
{
    const auto chosen = platform::userDialogs().chooseFont(this, readerFont_, true);
    if (!chosen)
        return;
    setReaderFont(*chosen);
    update();
    platform::sendToMdiChildren(*mdi_, platform::WM_FONTCHANGE, 0, 0);
    platform::sendToMdiChildren(*mdi_, platform::WM_PAINT, 0, 0);
    saveSettings();
}

void MainFrame::setReaderFont(const QFont& font)
{
    readerFont_ = font;
    const platform::LogFont description = platform::logFontFromFont(font, configuration_.record.readerFont());
    readerCell_ = QSize{description.characterWidth(), description.characterHeight()};
}

void MainFrame::showAbout()
{
    QDialog about{this};
    about.setObjectName(QStringLiteral("About2"));
    about.setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout{&about};
    auto* picture = new QLabel{&about};
    picture->setPixmap(loadIcon(QStringLiteral("aaa")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* name = new QLabel{QStringLiteral("<b>Falvor Reader</b><br>Version %1<br>An offline reader for QWK mail packets")
                                .arg(QLatin1String(programVersion)),
                            &about};
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok, &about};
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    platform::execDialog(about);
}

void MainFrame::toggleInsertMode()
{
    insertMode_ = !insertMode_;
    status_->setInsertMode(insertMode_);
}

void MainFrame::fillWindowMenu()
{
    for (QAction* action : windowMenu_->actions()) {
        if (action->property("windowListEntry").toBool())
            delete action;
    }
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = windowMenu_->addSeparator();
    separator->setProperty("windowListEntry", true);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* entry = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        entry->setProperty("windowListEntry", true);
        entry->setCheckable(true);
        entry->setChecked(window == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, mdi_, [this, window] { mdi_->setActiveSubWindow(window); });
    }
}

void MainFrame::enterConferenceListState()
{
    // While the packet closes, the conference list's activation means the
    // packet is going away.
    enterState(session_->isClosing() ? FrameState::NoPacket : FrameState::ConferenceList);
}

void MainFrame::setCommandEnabled(int command, bool enabled)
{
    commands_->setEnabled(command, enabled);
}

void MainFrame::openReader(std::size_t position)
{
    if (!parts_.openReader) {
        showNotAvailableYet();
        return;
    }
    if (!parts_.openReader(*this, position))
        enterConferenceListState();
}

void MainFrame::openPersonalReader()
{
    // Unasked for: without a read window the conference list simply stays.
    if (!parts_.openReader || !parts_.openReader(*this, session_->personalPosition()))
        enterConferenceListState();
}

void MainFrame::enterNewMessage(std::size_t)
{
    // The new-message dialog and the write window come with the reply editor.
    showNotAvailableYet();
}

QRect MainFrame::workArea() const
{
    return mdi_->viewport()->rect();
}

std::optional<QRect> MainFrame::savedConferenceWindowRect() const
{
    if (!configuration_.settings.useWindowPos)
        return std::nullopt;
    const WindowRect saved = configuration_.record.windowRect(SavedWindow::Conference);
    return QRect{saved.x, saved.y, saved.width, saved.height};
}

void MainFrame::showConferenceWindow()
{
    if (!session_->isOpen())
        return;
    if (QWidget* existing = platform::findMdiChild(*mdi_, conferenceWindowClass)) {
        existing->parentWidget()->show();
        existing->setFocus();
        mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(existing->parentWidget()));
        return;
    }
    if (parts_.openConferenceWindow)
        parts_.openConferenceWindow(*mdi_, *this);
}

void MainFrame::refreshConferenceList()
{
    if (QWidget* window = platform::findMdiChild(*mdi_, conferenceWindowClass))
        platform::sendMessage(platform::handleOf(window), platform::WM_REPLYSTORED, 0, 0);
}

bool MainFrame::closePacketWindows(bool includingConferenceList)
{
    bool allClosed = true;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (includingConferenceList || platform::windowClassName(window->widget()) != conferenceWindowClass)
            allClosed = window->close() && allClosed;
    }
    return allClosed;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (shutDown_) {
        event->accept();
        return;
    }
    if (packetWorkRunning_) {
        event->ignore();
        return;
    }
    PacketWork work{packetWorkRunning_};
    // A quick exit leaves the packet unpacked for the next start.
    if (session_->isOpen() && !quickExit_) {
        session_->closePacket();
        if (session_->isOpen()) { // a window would not let go
            event->ignore();
            return;
        }
    }
    if (configuration_.settings.useToolbox)
        platform::SingleInstance::notifyRunning(QStringLiteral("OrvTools"), platform::SingleInstance::Request::Close);
    if (!endWithoutSaving_)
        saveSettings();
    // Stays when not empty: a quick exit's packet, or replies kept safe.
    platform::removeDirectory(session_->settings().workDirectory);
    shutDown_ = true;
    event->accept();
}

} // namespace falvor
