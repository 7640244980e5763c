#pragma once

// The message index ("Quick Message List"): every message of one
// conference, one line each, beside the read window it belongs to. Moving
// through the list shows the message in the reader without marking it;
// Enter or a double click marks it read and hands the focus to the reader.
// The reader tells the index which message it shows and which conference
// it moved to, so the two stay in step. All of it through posted window
// messages to the reader's handle (WM_SHOWMESSAGE, WM_CONFCHANGED).

#include "falvor/browse/index_listing.h"
#include "falvor/browse/index_window_host.h"
#include "platform/ui/message_window.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QMdiArea;

namespace falvor {

class ConferenceListBox;

class IndexWindow : public QWidget, public platform::MessageWindow {
public:
    static constexpr const char* windowClass = "QuickList";
    static constexpr int listId = 102;
    static constexpr int headingId = 103;

    // `position`: the reader's place in message order, whose line is
    // selected at first.
    IndexWindow(IndexWindowHost& host, std::size_t conference, platform::WindowHandle reader, std::int32_t position,
                QWidget* parent = nullptr);
    ~IndexWindow() override;

    // A new window in the area, filled, placed and its line selected.
    static IndexWindow* open(QMdiArea& area, IndexWindowHost& host, std::size_t conference,
                             platform::WindowHandle reader, std::int32_t position);
    // Call once the window is in its MDI area.
    void setup();

    ConferenceListBox& list() const { return *list_; }
    std::size_t conference() const { return conference_; }

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool fill();
    void selectPosition();
    void applyReaderFont();
    void place();
    void activated();
    void moveTo(std::size_t conference, std::int32_t position);
    void showSelected();
    void chooseSelected();
    const IndexEntry& entryAt(int line) const;
    // The line of the message whose header is at this block.
    std::optional<int> lineOfBlock(std::uint32_t block) const;
    void markLine(int line);
    void tellReaderClosing(bool posted);

    IndexWindowHost& host_;
    platform::WindowHandle reader_;
    std::size_t conference_;
    std::uint16_t number_ = 0;
    std::int32_t position_;
    IndexOrder order_;
    std::vector<IndexEntry> entries_; // in the list's order
    QLabel* heading_;
    ConferenceListBox* list_;
    bool readerTold_ = false;
};

} // namespace falvor
