#include "falvor/browse/index_window.h"

#include "falvor/browse/conference_list_box.h"
#include "falvor/config/settings.h"
#include "falvor/resources/resources.h"
#include "falvor/session/packet_session.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/window_messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>

namespace falvor {
namespace {

constexpr int headingLeft = 2;
constexpr int headingHeight = 16;
constexpr int listTop = 17;

} // namespace

IndexWindow::IndexWindow(IndexWindowHost& host, std::size_t conference, platform::WindowHandle reader,
                         std::int32_t position, QWidget* parent)
    : QWidget{parent}
    , host_{host}
    , reader_{reader}
    , conference_{conference}
    , position_{position}
    , order_{host.settings().sort ? IndexOrder::BySubject : IndexOrder::ByNumber}
    , heading_{new QLabel{platform::fromCp437(indexHeading(order_)), this}}
    , list_{new ConferenceListBox{this}}
{
    platform::setWindowClassName(this, windowClass);
    setWindowIcon(loadIcon(QStringLiteral("Blue_File")));
    platform::setControlId(list_, listId);
    platform::setControlId(heading_, headingId);
    setFocusProxy(list_);

    PacketSession& session = host_.session();
    session.selectConference(conference_);
    const Conference& listed = session.conferences().current();
    number_ = listed.number;
    setWindowTitle(platform::fromCp437(indexTitle(number_, listed.name, IndexTitle::Opened)));

    connect(list_, &ConferenceListBox::selectionMoved, this, [this](int) { showSelected(); });
    connect(list_, &ConferenceListBox::openRequested, this, &IndexWindow::chooseSelected);
    platform::followMdiActivation(this, [this] { activated(); });
}

IndexWindow::~IndexWindow()
{
    tellReaderClosing(true);
}

IndexWindow* IndexWindow::open(QMdiArea& area, IndexWindowHost& host, std::size_t conference,
                               platform::WindowHandle reader, std::int32_t position)
{
    auto* window = new IndexWindow{host, conference, reader, position};
    platform::addMdiChild(area, window, windowClass);
    window->setup();
    return window;
}

void IndexWindow::setup()
{
    applyReaderFont();
    fill();
    place();
    selectPosition();
}

bool IndexWindow::fill()
{
    host_.session().selectConference(conference_);
    list_->clearLines();
    std::optional<std::vector<IndexEntry>> listed = listConference(host_.packetFiles(), number_, order_);
    entries_ = listed ? std::move(*listed) : std::vector<IndexEntry>{};
    for (const IndexEntry& entry : entries_)
        list_->setLineData(list_->addLine(expandTabs(entry.text, indexTabStops(order_))), entry.fields.number);
    return listed.has_value();
}

void IndexWindow::selectPosition()
{
    if (position_ >= 1 && position_ <= list_->lineCount())
        list_->selectLine(position_ - 1);
}

void IndexWindow::applyReaderFont()
{
    const QFont font = host_.readerFont();
    setFont(font);
    heading_->setFont(font);
    list_->setFont(font);
}

void IndexWindow::place()
{
    platform::placeMdiChild(this, host_.indexWindowPlace());
}

void IndexWindow::activated()
{
    host_.enterIndexState();
    host_.session().selectConference(conference_);
    list_->setFocus();
}

// The reader moved to another conference: the index lists that one now.
void IndexWindow::moveTo(std::size_t conference, std::int32_t position)
{
    conference_ = conference;
    position_ = position;
    PacketSession& session = host_.session();
    session.selectConference(conference_);
    const Conference& listed = session.conferences().current();
    number_ = listed.number;
    setWindowTitle(platform::fromCp437(indexTitle(number_, listed.name, IndexTitle::Moved)));
    if (fill())
        selectPosition();
    place();
}

// Only the user's own moves get here: the reader shows the message as it
// is, unmarked.
void IndexWindow::showSelected()
{
    if (const std::optional<int> line = list_->selectedLine())
        platform::postMessage(reader_, platform::WM_SHOWMESSAGE, platform::ShowMessage, entryAt(*line).block);
}

// The mark goes to the message's own conference, as the reader's would:
// in PERSONAL a mark under PERSONAL would count for nothing.
void IndexWindow::chooseSelected()
{
    const std::optional<int> line = list_->selectedLine();
    if (!line)
        return;
    const IndexEntry& entry = entryAt(*line);
    if (number_ != repliesConference)
        host_.session().readMarks().markRead(entry.conference, entry.fields.number);
    const std::uint32_t block = entry.block;
    markLine(*line);
    platform::postMessage(reader_, platform::WM_SHOWMESSAGE, platform::ShowMessageAndFocus, block);
}

const IndexEntry& IndexWindow::entryAt(int line) const
{
    return entries_.at(static_cast<std::size_t>(line));
}

std::optional<int> IndexWindow::lineOfBlock(std::uint32_t block) const
{
    for (std::size_t line = 0; line < entries_.size(); ++line)
        if (entries_[line].block == block)
            return static_cast<int>(line);
    return std::nullopt;
}

void IndexWindow::markLine(int line)
{
    IndexEntry& entry = entries_.at(static_cast<std::size_t>(line));
    markEntryRead(entry, order_);
    list_->setLineText(line, expandTabs(entry.text, indexTabStops(order_)));
    list_->selectLine(line);
}

void IndexWindow::tellReaderClosing(bool posted)
{
    if (readerTold_)
        return;
    readerTold_ = true;
    if (posted)
        platform::postMessage(reader_, platform::WM_SHOWMESSAGE, platform::IndexClosing, platform::IndexClosing);
    else
        platform::sendMessage(reader_, platform::WM_SHOWMESSAGE, platform::IndexClosing, platform::IndexClosing);
}

platform::MessageResult IndexWindow::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                   platform::LParam lParam)
{
    switch (message) {
    case platform::WM_SHOWMESSAGE:
        if (const std::optional<int> line = lineOfBlock(static_cast<std::uint32_t>(lParam)))
            markLine(*line);
        break;
    case platform::WM_CONFCHANGED:
        moveTo(static_cast<std::size_t>(wParam), static_cast<std::int32_t>(lParam));
        break;
    case platform::WM_FONTCHANGE:
        applyReaderFont();
        update();
        break;
    default:
        break;
    }
    return 0;
}

void IndexWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    heading_->setGeometry(headingLeft, 0, width(), headingHeight);
    list_->setGeometry(0, listTop, width(), std::max(0, height() - listTop));
}

void IndexWindow::closeEvent(QCloseEvent* event)
{
    tellReaderClosing(false);
    event->accept();
}

} // namespace falvor
