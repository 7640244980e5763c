#pragma once

// The conference list: the open packet's home window. It lists the
// conferences (all of them, or only those with mail), opens a reader on
// the one chosen, offers a new message in an empty one, asks the board to
// add or drop a conference, and closing it closes the packet.

#include "falvor/browse/conference_window_host.h"
#include "platform/ui/command_target.h"
#include "platform/ui/message_window.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <string_view>

class QCheckBox;
class QMdiArea;

namespace falvor {

class ConferenceListBox;

class ConferenceWindow : public QWidget, public platform::MessageWindow, public platform::CommandTarget {
public:
    static constexpr const char* windowClass = "ListConfs";
    static constexpr int listId = 101;
    static constexpr int mailOnlyId = 102;

    explicit ConferenceWindow(ConferenceWindowHost& host, QWidget* parent = nullptr);

    // A new window in the area, set up: filled with the conferences that
    // have mail, placed, its first line selected.
    static ConferenceWindow* open(QMdiArea& area, ConferenceWindowHost& host);

    // Fills the list, places the window and selects the first line. Call
    // once the window is in its MDI area.
    void setup();
    // Fills the list again with new counts, keeping the selected conference.
    void refresh();

    bool handleCommand(int command) override;

    ConferenceListBox& list() const { return *list_; }

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ControlRequest;

    void fill(bool all);
    void applyReaderFont();
    void place();
    void activated();
    std::size_t selectedPosition() const;
    void openSelectedConference();
    void addOrDrop(const ControlRequest& request);
    bool holdsFocus() const;

    ConferenceWindowHost& host_;
    QCheckBox* mailOnly_;
    ConferenceListBox* list_;
    QSize cell_;
};

} // namespace falvor
