#include "falvor/browse/conference_window.h"

#include "falvor/browse/conference_line.h"
#include "falvor/browse/conference_list_box.h"
#include "falvor/browse/conference_list_fill.h"
#include "falvor/packet/message_index.h"
#include "falvor/resources/command_ids.h"
#include "falvor/session/packet_session.h"
#include "falvor/resources/resources.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"
#include "platform/ui/window_messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>

namespace falvor {
namespace {

constexpr int checkBoxHeight = 19;
// The window is this many characters of the reader font wide.
constexpr int widthInCharacters = 32;

} // namespace

struct ConferenceWindow::ControlRequest {
    QString word;            // "Add", "Drop"
    std::string_view request; // what the board's mail door is sent
};

ConferenceWindow::ConferenceWindow(ConferenceWindowHost& host, QWidget* parent)
    : QWidget{parent}
    , host_{host}
    , mailOnly_{new QCheckBox{QStringLiteral("Confs With Mail Only"), this}}
    , list_{new ConferenceListBox{this}}
{
    setWindowTitle(QStringLiteral("Conference List"));
    setWindowIcon(loadIcon(QStringLiteral("File_Cabinet2")));
    platform::setWindowClassName(this, windowClass);
    platform::setControlId(list_, listId);
    platform::setControlId(mailOnly_, mailOnlyId);
    // Whoever focuses the window (activating it, Conference > Select) means
    // its list.
    setFocusProxy(list_);
    mailOnly_->setGeometry(0, 0, 300, checkBoxHeight);

    connect(mailOnly_, &QCheckBox::clicked, this, [this](bool checked) {
        fill(!checked);
        list_->setFocus();
    });
    connect(list_, &ConferenceListBox::selectionMoved, this,
            [this](int) { host_.session().selectConference(selectedPosition()); });
    connect(list_, &ConferenceListBox::openRequested, this, &ConferenceWindow::openSelectedConference);
    platform::followMdiActivation(this, [this] { activated(); });
}

ConferenceWindow* ConferenceWindow::open(QMdiArea& area, ConferenceWindowHost& host)
{
    auto* window = new ConferenceWindow{host};
    platform::addMdiChild(area, window, windowClass);
    window->setup();
    return window;
}

void ConferenceWindow::setup()
{
    mailOnly_->setChecked(true);
    applyReaderFont();
    fill(false);
    place();
    list_->setFocus();
    list_->selectLine(0);
}

void ConferenceWindow::fill(bool all)
{
    const PacketSession& session = host_.session();
    const PseudoConferencePositions pseudo{session.personalPosition(), session.repliesPosition(),
                                           session.searchPosition()};
    const ConferenceListFill lines = fillConferenceList(session.conferences(), pseudo, all);
    list_->clearLines();
    for (const ConferenceListLine& line : lines.lines)
        list_->setLineData(list_->addLine(line.text), static_cast<std::uint32_t>(line.position));
    host_.setCommandEnabled(command::SaveReplies, lines.repliesHaveMessages);
}

void ConferenceWindow::refresh()
{
    const std::optional<std::uint32_t> kept =
        list_->selectedLine() ? std::optional{list_->lineData(*list_->selectedLine())} : std::nullopt;
    fill(!mailOnly_->isChecked());
    const std::optional<int> line = kept ? list_->findLineData(*kept) : std::nullopt;
    list_->selectLine(line.value_or(0));
    // New counts never take the keys from the window the user is in.
    if (holdsFocus())
        list_->setFocus();
}

void ConferenceWindow::applyReaderFont()
{
    const QFont font = host_.readerFont();
    list_->setFont(font);
    cell_ = platform::characterCell(font);
}

void ConferenceWindow::place()
{
    if (const std::optional<QRect> saved = host_.savedConferenceWindowRect()) {
        platform::placeMdiChild(this, *saved);
        return;
    }
    // MDI children are placed in the work area's own coordinates: only its
    // size counts, wherever the frame has it.
    const QSize area = host_.workArea().size();
    const int width = widthInCharacters * cell_.width();
    platform::placeMdiChild(this, {area.width() - width, 0, width, area.height()});
}

std::size_t ConferenceWindow::selectedPosition() const
{
    const std::optional<int> line = list_->selectedLine();
    return line ? list_->lineData(*line) : 0;
}

void ConferenceWindow::openSelectedConference()
{
    PacketSession& session = host_.session();
    const std::size_t position = selectedPosition();
    if (position >= session.conferences().size())
        return;
    session.selectConference(position);
    const Conference& conference = session.conferences().current();

    if (conference.count > 0) {
        host_.openReader(position);
    } else if (conference.number == searchConference) {
        platform::messageBox(this, QStringLiteral("There are no messages in this conference..."),
                             QStringLiteral("Empty Conference"), platform::MessageIcon::Information);
    } else if (platform::messageBox(
                   this,
                   QStringLiteral("There are no messages in this conference, would you like to enter a new one?"),
                   QStringLiteral("Empty Conference"), platform::MessageIcon::Question,
                   platform::MessageButtons::YesNo)
               == platform::Answer::Yes) {
        host_.enterNewMessage(position);
    }
}

void ConferenceWindow::addOrDrop(const ControlRequest& request)
{
    if (!list_->selectedLine()) {
        platform::messageBox(this, QStringLiteral("There is no conference selected to ") + request.word.toLower(),
                             QStringLiteral("Error"), platform::MessageIcon::Information);
        return;
    }
    PacketSession& session = host_.session();
    session.selectConference(selectedPosition());
    const Conference& conference = session.conferences().current();
    if (isPseudoConference(conference.number))
        return;

    const QString question = request.word + QStringLiteral(" [") + platform::fromCp437(conference.name)
                             + QStringLiteral("] Conference");
    if (platform::messageBox(this, question, request.word + QStringLiteral(" Conference "),
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        == platform::Answer::Yes) {
        const platform::Status stored = session.storeControlMessage(request.request);
        if (!stored.ok())
            platform::messageBox(this, platform::fromSystemText(stored.message()), QStringLiteral("Error"),
                                 platform::MessageIcon::Stop);
    }
    refresh();
}

bool ConferenceWindow::handleCommand(int id)
{
    switch (id) {
    case command::AddConference:
        addOrDrop({QStringLiteral("Add"), "ADD"});
        return true;
    case command::DropConference:
        addOrDrop({QStringLiteral("Drop"), "DROP"});
        return true;
    default:
        return false;
    }
}

platform::MessageResult ConferenceWindow::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                        platform::LParam)
{
    if (message == platform::WM_FONTCHANGE) {
        applyReaderFont();
        refresh();
        place();
        update();
    } else if (message == platform::WM_REPLYSTORED) {
        refresh();
    } else if (message == platform::WM_CONFCHANGED) {
        if (const std::optional<int> line = list_->findLineData(static_cast<std::uint32_t>(wParam)))
            list_->selectLine(*line);
    }
    return 0;
}

void ConferenceWindow::activated()
{
    list_->setFocus();
    host_.enterConferenceListState();
}

// The frame's own focus child counts, so a message box in front of it does
// not make the list lose its place.
bool ConferenceWindow::holdsFocus() const
{
    const QWidget* focus = window()->focusWidget();
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

void ConferenceWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (height() <= 20)
        return;
    mailOnly_->setGeometry(0, 0, width(), checkBoxHeight);
    list_->setGeometry(0, checkBoxHeight, width(), height() - checkBoxHeight);
    // Only while the window is in use: taking the focus would activate it.
    if (holdsFocus())
        list_->setFocus();
}

void ConferenceWindow::closeEvent(QCloseEvent* event)
{
    PacketSession& session = host_.session();
    // A close confirmed at the frame takes the list along without asking
    // again.
    if (!session.isOpen() || session.closeReason() == CloseReason::Confirmed) {
        event->accept();
        return;
    }
    if (platform::messageBox(this, QStringLiteral("Close this packet, are you sure?"), QStringLiteral("Packet"),
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        != platform::Answer::Yes) {
        event->ignore();
        return;
    }
    session.closePacket(CloseReason::ConferenceListClosed);
    // A close refused meanwhile (an archiver is still at work) keeps the
    // packet open, and with it its home window.
    if (session.isOpen())
        event->ignore();
    else
        event->accept();
}

} // namespace falvor
