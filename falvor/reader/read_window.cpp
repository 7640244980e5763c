#include "falvor/reader/read_window.h"

#include "falvor/archive/reply_store.h"
#include "falvor/config/settings.h"
#include "falvor/lists/add_to_folder_dialog.h"
#include "falvor/packet/utf8_text.h"
#include "falvor/reader/ansi_view_text.h"
#include "falvor/reader/decoded_text.h"
#include "falvor/reader/header_label.h"
#include "falvor/reader/message_export.h"
#include "falvor/reader/message_printout.h"
#include "falvor/reader/message_text_view.h"
#include "falvor/reader/reader_settings.h"
#include "falvor/reader/reply_envelope.h"
#include "falvor/resources/command_ids.h"
#include "falvor/resources/resources.h"
#include "falvor/session/packet_session.h"
#include "platform/base/locations.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"
#include "platform/ui/window_messages.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace falvor {
namespace {

// Characters beyond the header's own 25 that a full name or subject
// may show.
constexpr int fullFieldRoom = 100;

// The header lines in control-id order of the array, with the text each
// shows before the first message and the most it ever shows.
struct HeaderStatic {
    HeaderLine line;
    const char* initial;
    int limit;
};

constexpr std::array<HeaderStatic, 9> headerStatics{{
    {HeaderLine::Date, "Date:", 35},
    {HeaderLine::To, "  To:", 35 + fullFieldRoom},
    {HeaderLine::From, "From:", 35 + fullFieldRoom},
    {HeaderLine::Subject, "Subj:", 40 + fullFieldRoom},
    {HeaderLine::Conference, "Conf:", 40},
    {HeaderLine::Counter, "", 35},
    {HeaderLine::Status, "Stat:", 40},
    {HeaderLine::Number, "Msg #", 14},
    {HeaderLine::Flag, "", 40},
}};

// Fixed columns of the header, in pixels; the rest follows the font.
constexpr int leftColumn = 1;
constexpr int rightColumn = 300;
constexpr int counterColumn = 450;
constexpr int lineWidth = 300;
constexpr int conferenceWidth = 350;
constexpr int wideInCharacters = 40;
constexpr int headerRows = 4;

// What a page scroll leaves of the text control's height: its border, a
// horizontal scroller's height and a margin.
constexpr int pageSlack = 9;

const QString deleteQuestion = QStringLiteral(
    "Do you want to change the Delete Status of this message?  (You can change this flag back any time before you "
    "close this packet.)");

// A label of fixed size: its new text then repaints the label alone,
// where a resizable one would ask the window, and the MDI frame around
// it, to lay out again at every message.
void placeLabel(QLabel* label, const QRect& place)
{
    label->setFixedSize(place.size());
    label->move(place.topLeft());
}

std::size_t slotOf(HeaderLine line)
{
    for (std::size_t slot = 0; slot < headerStatics.size(); ++slot)
        if (headerStatics[slot].line == line)
            return slot;
    return 0;
}

// Packet text for a text control: CP437 (or UTF-8 where the board said
// so) shown as Unicode, one line break for each CR LF.
QString controlText(std::string_view bytes, bool utf8)
{
    QString text = decodedText(bytes, utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

ReadWindow::ReadWindow(ReadWindowHost& host, std::size_t conference, QWidget* parent)
    : QWidget{parent}
    , host_{host}
    , cursor_{cursorPacketOf(host.session()), *this}
    , display_{cursor_, host.textBuffer(), host.replyEnvelope(), *this}
    , text_{new MessageTextView{this}}
    , printBuffer_{new QPlainTextEdit{this}}
{
    platform::setWindowClassName(this, windowClass);
    setWindowIcon(loadIcon(QStringLiteral("Blue_File")));
    // Opaque, so a new message repaints this window and not the MDI frame
    // around it.
    setAutoFillBackground(true);
    cursor_.addListener(*this);
    host_.session().selectConference(conference);

    for (std::size_t slot = 0; slot < headerStatics.size(); ++slot) {
        auto* label = new HeaderLabel{QString::fromLatin1(headerStatics[slot].initial), this};
        platform::setControlId(label, static_cast<int>(headerStatics[slot].line));
        header_[slot] = label;
    }
    counterCount_ = host_.session().conferences().at(conference).count;

    platform::setControlId(text_, textId);
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { showPopupMenu(text_->mapToGlobal(at), false); });
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, host_.paneColours().background);
    text_->setPalette(palette);

    // Printouts are composed here, out of sight.
    platform::setControlId(printBuffer_, printBufferId);
    printBuffer_->setGeometry(1, 1, 1, 1);
    printBuffer_->hide();

    host_.textBuffer().clear();
    if (host_.settings().readColorized) {
        pane_ = new ColorPane{this, [this] { return host_.paneColours(); }};
        pane_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane_, &QWidget::customContextMenuRequested, this,
                [this](QPoint at) { showPopupMenu(pane_->mapToGlobal(at), true); });
        text_->hide();
        setFocusProxy(pane_);
    } else {
        setFocusProxy(text_);
    }
    applyReaderFont();
    retitle();
    platform::followMdiActivation(this, [this] { activated(); });
}

ReadWindow::~ReadWindow()
{
    cursor_.removeListener(*this);
}

ReadWindow* ReadWindow::open(QMdiArea& area, ReadWindowHost& host, std::size_t conference)
{
    auto* window = new ReadWindow{host, conference};
    QMdiSubWindow* subWindow = platform::addMdiChild(area, window, windowClass);
    subWindow->setGeometry(host.readWindowPlace());
    window->setup(conference);
    return window;
}

// Opens on the conference it was made for: other windows may have moved
// the session's current conference since (the conference list follows its
// highlight).
void ReadWindow::setup(std::size_t conference)
{
    cursor_.setSettings(navigationSettingsOf(host_.settings()));
    if (cursor_.open(conference))
        show(DisplayCause::Navigation);
    retitle();
    setFocus();
    // The window became active as it was added, before it knew its
    // conference.
    activated();
}

bool ReadWindow::show(DisplayCause cause)
{
    DisplaySettings settings = displaySettingsOf(host_.settings());
    settings.colourised = colourised(); // as the window was made
    return display_.display(cause, settings);
}

void ReadWindow::step(bool (MessageCursor::*operation)())
{
    cursor_.setSettings(navigationSettingsOf(host_.settings()));
    if ((cursor_.*operation)())
        show(DisplayCause::Navigation);
    if (cursor_.failed())
        update(); // the paint closes the window
}

bool ReadWindow::handleCommand(int command)
{
    switch (command) {
    case command::NextMessage:
        step(&MessageCursor::next);
        return true;
    case command::PreviousMessage:
        step(&MessageCursor::previous);
        return true;
    case command::FirstMessage:
        step(&MessageCursor::first);
        return true;
    case command::LastMessage:
        step(&MessageCursor::last);
        return true;
    case command::NextConference:
    case command::NextConferenceKey:
        step(&MessageCursor::nextConference);
        return true;
    case command::PreviousConference:
    case command::PreviousConferenceKey:
        step(&MessageCursor::previousConference);
        return true;
    case command::NextInThread:
        step(&MessageCursor::nextInThread);
        return true;
    case command::PreviousInThread:
        step(&MessageCursor::previousInThread);
        return true;
    case command::ShowKludges:
        toggleKludges();
        return true;
    case command::PageUp:
        scrollText(-1, true);
        return true;
    case command::PageDown:
        scrollText(1, true);
        return true;
    case command::LineDown:
        scrollText(1, false);
        return true;
    case command::LineUp:
        scrollText(-1, false);
        return true;
    case command::DeleteReply:
        changeDeleteStatus();
        return true;
    case command::ReadHelp:
        host_.showHelpContext(helpContext);
        return true;
    case command::Copy:
        text_->copy();
        return true;
    case command::MessageList:
        openIndex();
        return true;
    case command::Reply:
    case command::EditReply:
        compose(command);
        return true;
    case command::StealTagLine:
        host_.stealTagLine(shownText());
        return true;
    case command::ViewAnsi:
        viewAnsi();
        return true;
    case command::Export:
        exportShown();
        return true;
    case command::Print:
        printShown();
        return true;
    case command::AddToFolder:
        saveToFolder();
        return true;
    default:
        return false;
    }
}

std::string ReadWindow::shownText() const
{
    QString text = text_->text();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toCp437(text);
}

// The shown message, after its header block, added to or replacing a
// text file the user names.
void ReadWindow::exportShown()
{
    const std::optional<MessageHeader>& header = display_.header();
    if (!header)
        return;
    const Settings& settings = host_.settings();
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Save As");
    request.directory = platform::fromSystemText(settings.programDirectory());
    request.filters = {QStringLiteral("Text Files (*.txt)")};
    request.defaultSuffix = QStringLiteral("txt");
    const std::optional<QString> chosen = platform::userDialogs().saveFileName(this, request);
    if (!chosen)
        return;
    const std::string text = shownText();
    if (text.empty())
        return;
    const std::string path = platform::toSystemText(*chosen);
    const std::string message = exportedMessage(*header, display_.exportFacts(), text);
    const platform::Status written =
        settings.appendExport ? appendExportFile(path, message) : replaceExportFile(path, message);
    if (!written) {
        platform::messageBox(this, platform::fromSystemText(written.message()), QStringLiteral("Error"),
                             platform::MessageIcon::Stop);
        return;
    }
    showInformation("Export Status",
                    (settings.appendExport ? "Message successfully appended to " : "Message successfully copied to ")
                        + path);
}

// The hidden print buffer holds what goes to paper: the header block and
// the shown text.
void ReadWindow::printShown()
{
    const std::optional<MessageHeader>& header = display_.header();
    if (!header)
        return;
    const std::string printed = printedMessage(*header, display_.exportFacts(), shownText());
    printBuffer_->setPlainText(platform::fromCp437(printed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    printText(this, host_.printer(), QStringLiteral("Message"), printed);
}

// The shown message goes into a folder as its file holds it: the header
// unchanged and every text block its header counts.
void ReadWindow::saveToFolder()
{
    const std::optional<MessageEntry> entry = cursor_.current();
    const std::optional<MessageHeader> header = entry ? cursor_.readHeader(*entry) : std::nullopt;
    const MessageBlocks* file = header ? cursor_.messageFile() : nullptr;
    if (file == nullptr)
        return;
    const std::int32_t blocks = header->blockCount();
    const std::string text =
        file->text(entry->block, blocks, blocks < 2 ? 0 : static_cast<std::size_t>(blocks - 1) * blockSize);
    falvor::saveToFolder(this, host_.settings().programDirectory(), folderMessage(*header, text));
}

// Reply answers an ordinary message; on a stored reply (and Edit, which
// only replies offer) the reply itself is opened again.
void ReadWindow::compose(int command)
{
    const std::optional<MessageEntry> entry = cursor_.current();
    const std::optional<MessageHeader> header = entry ? cursor_.readHeader(*entry) : std::nullopt;
    if (!header)
        return;
    // A quote keeps every character of a UTF-8 message.
    const bool utf8 = display_.fields().utf8;
    QString text = text_->text();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const ShownMessage shown{headerForComposing(*header),
                             utf8 ? text.toStdString() : platform::toCp437(text), std::int64_t{entry->block} + 1,
                             utf8};
    if (cursor_.replies()) {
        host_.editReply(shown);
        show(DisplayCause::Navigation); // the reply now shows as deleted
    } else if (command == command::Reply) {
        host_.replyTo(shown);
    }
}

void ReadWindow::scrollText(int direction, bool page)
{
    const int lineHeight = std::max(1, platform::characterCell(text_->font()).height());
    const int usable = text_->viewport()->height()
        - (style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + style()->pixelMetric(QStyle::PM_ScrollBarExtent)
           + pageSlack);
    const int lines = page ? std::max(0, usable / lineHeight) : 1;
    QScrollBar* scroller = text_->verticalScrollBar();
    scroller->setValue(scroller->value() + direction * lines);
    if (pane_ != nullptr) {
        if (page)
            pane_->scrollPages(direction);
        else
            pane_->scrollLines(direction);
    }
}

void ReadWindow::changeDeleteStatus()
{
    if (!cursor_.replies())
        return;
    if (platform::messageBox(this, deleteQuestion, QStringLiteral("Delete Status"), platform::MessageIcon::Information,
                             platform::MessageButtons::YesNo)
        != platform::Answer::Yes)
        return;
    const std::optional<MessageEntry> entry = cursor_.current();
    const std::optional<MessageHeader> header = entry ? cursor_.readHeader(*entry) : std::nullopt;
    ReplyStore* store = host_.session().replyStore();
    if (!header || store == nullptr)
        return;
    // An active reply becomes deleted; anything else becomes active.
    const platform::Status changed = store->setDeleted(std::int64_t{entry->block} + 1, header->isActive());
    if (!changed) {
        platform::messageBox(this, platform::fromSystemText(changed.message()), QStringLiteral("Error"),
                             platform::MessageIcon::Stop);
        return;
    }
    host_.refreshConferenceList();
    show(DisplayCause::Navigation);
}

void ReadWindow::showPopupMenu(QPoint globalPosition, bool overPane)
{
    struct Item {
        const char* text;
        int command;
    };
    static constexpr Item common[] = {
        {"&Next Message", command::NextMessage},
        {"&Previous Message", command::PreviousMessage},
        {"&First Message", command::FirstMessage},
        {"&Last Message", command::LastMessage},
        {nullptr, 0},
        {"P&revious Conference", command::PreviousConference},
        {"N&ext Conference", command::NextConference},
        {nullptr, 0},
        {"Repl&y...", command::Reply},
        {nullptr, 0},
        {"Pr&int...", command::Print},
        {"E&xport...", command::Export},
    };
    static constexpr Item leaving[] = {
        {nullptr, 0},
        {"&Quick exit", command::QuickExit},
        {"Ex&it...", command::Exit},
    };
    QMenu menu;
    auto add = [&menu](const Item& item) {
        if (item.text == nullptr)
            menu.addSeparator();
        else
            menu.addAction(QString::fromLatin1(item.text))->setData(item.command);
    };
    for (const Item& item : common)
        add(item);
    if (!overPane)
        for (const Item& item : leaving)
            add(item);
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == nullptr)
        return;
    const int command = chosen->data().toInt();
    if (!handleCommand(command))
        host_.frameCommand(command);
}

void ReadWindow::contextMenuEvent(QContextMenuEvent* event)
{
    showPopupMenu(event->globalPos(), false);
}

HeaderLabel* ReadWindow::headerLabel(HeaderLine line) const
{
    return header_[slotOf(line)];
}

void ReadWindow::applyReaderFont()
{
    const QFont font = host_.readerFont();
    for (HeaderLabel* label : header_)
        label->setFont(font);
    text_->setFont(font);
    if (pane_ != nullptr)
        pane_->setFont(font);
    cell_ = platform::characterCell(font);
    layOut();
}

void ReadWindow::layOut()
{
    const int h = cell_.height();
    const int wide = wideInCharacters * cell_.width();
    const bool toFirst = host_.settings().switchToFrom;
    auto place = [this, h](HeaderLine line, int x, int y, int width) {
        placeLabel(headerLabel(line), {x, y, width, h});
    };
    place(HeaderLine::Date, leftColumn, 1, wide);
    place(HeaderLine::From, leftColumn, toFirst ? 2 * h : h, lineWidth);
    place(HeaderLine::To, leftColumn, toFirst ? h : 2 * h, lineWidth);
    place(HeaderLine::Subject, leftColumn, 3 * h, lineWidth);
    place(HeaderLine::Number, rightColumn, 1, wide);
    place(HeaderLine::Conference, rightColumn, h, conferenceWidth);
    place(HeaderLine::Status, rightColumn, 2 * h, lineWidth);
    place(HeaderLine::Flag, rightColumn, 3 * h, lineWidth);
    placeCounter();
    const QRect textArea{0, headerRows * h, width(), std::max(0, height() - headerRows * h)};
    if (pane_ != nullptr) {
        pane_->setGeometry(textArea);
        text_->setGeometry(0, 0, 0, 0);
    } else {
        text_->setGeometry(textArea);
    }
}

// The counter keeps its column while it fits; in a narrower window it moves
// left, no further than past the message number, and shortens to what
// fits there.
void ReadWindow::placeCounter()
{
    QLabel* counter = headerLabel(HeaderLine::Counter);
    const int cell = std::max(1, cell_.width());
    const std::size_t fullLength = counterText(counterPosition_, counterCount_).size();
    const int numberEnd = rightColumn + cell * (static_cast<int>(headerLabel(HeaderLine::Number)->text().size()) + 1);
    const int x = std::max(std::min(counterColumn, width() - cell * static_cast<int>(fullLength)),
                           std::min(numberEnd, counterColumn));
    const auto columns = static_cast<std::size_t>(std::max(0, (width() - x) / cell));
    placeLabel(counter, {x, 1, wideInCharacters * cell, cell_.height()});
    counter->setText(QString::fromLatin1(counterText(counterPosition_, counterCount_, columns)));
}

void ReadWindow::retitle()
{
    const Conference& conference = host_.session().conferences().at(cursor_.conference());
    setWindowTitle(platform::fromCp437(conference.name));
}

void ReadWindow::setHeaderLine(HeaderLine line, std::string_view text)
{
    if (line == HeaderLine::Counter) {
        // The numbers the display just counted, so the line can shorten.
        counterPosition_ = cursor_.position();
        counterCount_ = cursor_.listedCount();
        placeCounter();
        return;
    }
    int limit = headerStatics[slotOf(line)].limit;
    if (line == HeaderLine::To || line == HeaderLine::From || line == HeaderLine::Subject) {
        // A full name or subject stops a cell short of the right column, so
        // the two never run together.
        const double cellWidth = headerLabel(line)->cellWidth();
        limit = std::min(limit, static_cast<int>(lineWidth / std::max(1.0, cellWidth)) - 1);
    }
    const QString full = QString::fromStdString(validUtf8(text));
    headerLabel(line)->setText(full.left(limit));
    // A full name or subject may be wider than its line.
    headerLabel(line)->setToolTip(full.size() > limit ? full : QString{});
}

void ReadWindow::setMessageText(std::string_view text)
{
    text_->setText(controlText(text, host_.textBuffer().utf8()));
}

void ReadWindow::toggleKludges()
{
    DisplaySettings settings = displaySettingsOf(host_.settings());
    settings.colourised = colourised();
    display_.showFieldLines(!display_.fieldLinesShown(), settings);
}

void ReadWindow::tellIndex(std::uint32_t block)
{
    if (index_ && echoToIndex_)
        platform::postMessage(platform::handleOf(index_), platform::WM_SHOWMESSAGE, platform::ShowMessage, block);
}

// The shown text goes through a file of the program directory, which
// the viewer reads as it reads any screen.
void ReadWindow::viewAnsi()
{
    const TextBuffer& buffer = host_.textBuffer();
    if (buffer.empty())
        return;
    const std::string programDirectory = host_.settings().programDirectory();
    if (const platform::Status written = writeAnsiViewFile(programDirectory, buffer.text()); !written) {
        platform::messageBox(this, platform::fromSystemText(written.message()), QStringLiteral("Error"),
                             platform::MessageIcon::Stop);
        return;
    }
    const std::string path = platform::joinPath(programDirectory, ansiViewFileName);
    if (!host_.openAnsiViewer(QStringLiteral("Ansi Viewer"), path))
        platform::messageBox(this, platform::fromSystemText("\"" + path + "\" cannot be read."),
                             QStringLiteral("Error"), platform::MessageIcon::Stop);
}

void ReadWindow::beep()
{
    platform::beep();
}

void ReadWindow::reloadColorPane()
{
    if (pane_ == nullptr)
        return;
    pane_->loadText(host_.textBuffer());
    pane_->scrollToTop();
}

bool ReadWindow::askYesNo(std::string_view caption, std::string_view text)
{
    return platform::messageBox(this, platform::fromSystemText(std::string{text}),
                                platform::fromSystemText(std::string{caption}), platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo)
        == platform::Answer::Yes;
}

void ReadWindow::showInformation(std::string_view caption, std::string_view text)
{
    platform::messageBox(this, platform::fromSystemText(std::string{text}),
                         platform::fromSystemText(std::string{caption}), platform::MessageIcon::Information);
}

void ReadWindow::setBusy(bool busy)
{
    if (busy)
        busy_.emplace();
    else
        busy_.reset();
}

void ReadWindow::conferenceChanged(std::size_t conference, std::int32_t indexPosition)
{
    retitle();
    host_.session().selectConference(conference);
    host_.enterReadState(cursor_.replies());
    host_.tellConferenceList(conference);
    tellIndexConference(conference, indexPosition);
}

// The index lists the conference (anew) with the reader's line selected.
void ReadWindow::tellIndexConference(std::size_t conference, std::int32_t indexPosition)
{
    if (index_)
        platform::postMessage(platform::handleOf(index_), platform::WM_CONFCHANGED,
                              static_cast<platform::WParam>(conference), indexPosition);
}

// One index per reader: a second request brings the first one up. The
// new index is told which message is shown, as every later one will be.
void ReadWindow::openIndex()
{
    if (index_) {
        platform::activateMdiChild(index_);
        return;
    }
    index_ = host_.openIndex(handle(), cursor_.conference(), cursor_.indexPosition());
    if (const std::optional<std::uint32_t> shown = cursor_.lastShown())
        tellIndex(*shown);
}

// What the index asks: show a message (unmarked), show it and take the
// focus, or forget the index that is closing.
void ReadWindow::showForIndex(platform::WParam request, std::uint32_t block)
{
    if (request == platform::IndexClosing) {
        index_ = nullptr;
        return;
    }
    if (request == platform::ShowMessageAndFocus) {
        platform::activateMdiChild(this);
        // Chosen in the index, the message was marked read there: shown
        // already, it is drawn again so its read line says so.
        cursor_.forgetLastShown();
    } else if (request != platform::ShowMessage) {
        return;
    }
    cursor_.moveToBlock(block);
    echoToIndex_ = false;
    show(DisplayCause::IndexRequest);
    echoToIndex_ = true;
}

platform::MessageResult ReadWindow::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                  platform::LParam lParam)
{
    if (message == platform::WM_SHOWMESSAGE) {
        showForIndex(wParam, static_cast<std::uint32_t>(lParam));
    } else if (message == platform::WM_REPLYSTORED) {
        followReplies();
    } else if (message == platform::WM_FONTCHANGE) {
        applyReaderFont();
        update();
    } else if (message == platform::WM_PAINT) {
        layOut(); // a changed "Switch To / From" shows at once
        update();
        // The pane paints on its viewport, which the window's own update
        // leaves alone: new colours show only once it paints too.
        if (pane_ != nullptr)
            pane_->viewport()->update();
    }
    return 0;
}

// The reply store was written or compacted: a REPLIES reader lists it
// anew, since its blocks may now hold other replies or lie past the end,
// and its index lists it anew too.
void ReadWindow::followReplies()
{
    if (!cursor_.replies() || closing_)
        return;
    cursor_.setSettings(navigationSettingsOf(host_.settings()));
    if (cursor_.reload())
        show(DisplayCause::Navigation);
    if (cursor_.failed()) {
        update(); // the paint closes the window
        return;
    }
    tellIndexConference(cursor_.conference(), cursor_.indexPosition());
}

void ReadWindow::activated()
{
    if (closing_)
        return;
    host_.enterReadState(cursor_.replies());
    host_.session().selectConference(cursor_.conference());
    host_.tellConferenceList(cursor_.conference());
    display_.refreshEnvelope();
    setFocus();
}

void ReadWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (cursor_.failed() && !closing_) {
        // Nothing to read here: the conference gets its count back and the
        // window goes, once the paint is over.
        closing_ = true;
        cursor_.restoreFullCount();
        QTimer::singleShot(0, platform::mdiFrame(this), &QWidget::close);
        return;
    }
    if (firstPaint_) {
        firstPaint_ = false;
        if (host_.settings().readMaximized)
            if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget()))
                QTimer::singleShot(0, subWindow, &QWidget::showMaximized);
    }
}

void ReadWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void ReadWindow::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    // A packet that is closing takes every window along anyway.
    if (index_ && !host_.session().closeReason())
        platform::mdiFrame(index_)->close();
    event->accept();
}

} // namespace falvor
