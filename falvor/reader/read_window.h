#pragma once

// The read window: one conference's messages, one at a time. Four header
// lines above, the message text below (a plain read-only text control, or
// the colour pane when colour highlighting was on as the window opened).
// It walks the packet through its MessageCursor, shows each message
// through MessageDisplay, and follows the reader from one conference to
// the next.

#include "falvor/reader/display_host.h"
#include "falvor/reader/message_display.h"
#include "falvor/reader/read_window_host.h"
#include "falvor/session/message_cursor.h"
#include "falvor/session/navigation_host.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/command_target.h"
#include "platform/ui/message_window.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;

namespace falvor {

class HeaderLabel;
class MessageTextView;

class ReadWindow : public QWidget,
                   public platform::MessageWindow,
                   public platform::CommandTarget,
                   private DisplayHost,
                   private NavigationUi,
                   private ConferenceListener {
public:
    static constexpr const char* windowClass = "ReadMsg";
    static constexpr int textId = 504;
    static constexpr int printBufferId = 111;
    static constexpr int helpContext = 20;

    ReadWindow(ReadWindowHost& host, std::size_t conference, QWidget* parent = nullptr);
    ~ReadWindow() override;

    // A new window in the area on the conference at a table position, its
    // first message shown. A window whose cursor failed (nothing to show)
    // closes itself at its first paint.
    static ReadWindow* open(QMdiArea& area, ReadWindowHost& host, std::size_t conference);

    const MessageCursor& cursor() const { return cursor_; }
    // The message index opened from this window, while it is open.
    QWidget* indexWindow() const { return index_; }
    bool colourised() const { return pane_ != nullptr; }

    bool handleCommand(int command) override;

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setup(std::size_t conference);
    bool show(DisplayCause cause);
    void step(bool (MessageCursor::*operation)());
    void applyReaderFont();
    void layOut();
    void placeCounter();
    void scrollText(int lines, bool page);
    // Shows or hides the field and kludge lines at the top of messages.
    void toggleKludges();
    void changeDeleteStatus();
    std::string shownText() const;
    void exportShown();
    void saveToFolder();
    void printShown();
    void compose(int command);
    void openIndex();
    void showForIndex(platform::WParam request, std::uint32_t block);
    void followReplies();
    void tellIndexConference(std::size_t conference, std::int32_t indexPosition);
    void showPopupMenu(QPoint globalPosition, bool overPane);
    void activated();
    void retitle();
    HeaderLabel* headerLabel(HeaderLine line) const;

    // DisplayHost
    void setHeaderLine(HeaderLine line, std::string_view text) override;
    void setMessageText(std::string_view text) override;
    void tellIndex(std::uint32_t block) override;
    void viewAnsi() override;
    void beep() override;
    void reloadColorPane() override;

    // NavigationUi
    bool askYesNo(std::string_view caption, std::string_view text) override;
    void showInformation(std::string_view caption, std::string_view text) override;
    void setBusy(bool busy) override;

    // ConferenceListener
    void conferenceChanged(std::size_t conference, std::int32_t indexPosition) override;

    ReadWindowHost& host_;
    MessageCursor cursor_;
    MessageDisplay display_;
    std::array<HeaderLabel*, 9> header_{};
    MessageTextView* text_;
    QPlainTextEdit* printBuffer_;
    ColorPane* pane_ = nullptr;
    QSize cell_;
    // What the counter line counts: the position shown and the messages.
    std::int32_t counterPosition_ = 1;
    std::int32_t counterCount_ = 0;
    std::optional<platform::BusyCursor> busy_;
    QPointer<QWidget> index_;
    // Off while the index itself asked for the message shown.
    bool echoToIndex_ = true;
    bool firstPaint_ = true;
    bool closing_ = false;
};

} // namespace falvor
