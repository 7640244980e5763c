#pragma once

// A conference list on the sample packet, in an MDI area, held by a host
// that records what the window asked of the frame.

#include "falvor/browse/conference_list_box.h"
#include "falvor/browse/conference_window.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/session/session_fixture.h"
#include "tests/platform_ui/qt_app.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace browse_testing {

class FakeHost : public falvor::ConferenceWindowHost {
public:
    explicit FakeHost(falvor::PacketSession& session) : session_{session} {}

    std::vector<std::string> log;
    std::map<int, bool> enabled;
    QFont font = platform::oemFixedFont();
    QRect area{0, 0, 640, 400};
    std::optional<QRect> saved;

    falvor::PacketSession& session() override { return session_; }
    void enterConferenceListState() override { log.push_back("list state"); }
    void setCommandEnabled(int command, bool on) override { enabled[command] = on; }
    void openReader(std::size_t position) override { log.push_back("reader " + std::to_string(position)); }
    void enterNewMessage(std::size_t position) override
    {
        log.push_back("new message " + std::to_string(position));
    }
    QFont readerFont() const override { return font; }
    QRect workArea() const override { return area; }
    std::optional<QRect> savedConferenceWindowRect() const override { return saved; }

private:
    falvor::PacketSession& session_;
};

class ConferenceWindowFixture : public WithQtApp, public session_testing::SessionFixture {
public:
    ConferenceWindowFixture()
    {
        area.resize(640, 400);
        area.show();
        ui.chosenPackets.push_back(makeSamplePacket("LIGHT.QWK"));
        EXPECT_TRUE(session.openPacket());
    }

    FakeHost host{session};
    QMdiArea area;
    platform::ScriptedDialogs dialogs;

    falvor::ConferenceWindow* open() { return falvor::ConferenceWindow::open(area, host); }
    static QMdiSubWindow* subWindowOf(QWidget* window)
    {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }

    // The table positions the list shows, in line order.
    static std::vector<std::size_t> shown(const falvor::ConferenceListBox& list)
    {
        std::vector<std::size_t> positions;
        for (int line = 0; line < list.lineCount(); ++line)
            positions.push_back(list.lineData(line));
        return positions;
    }
    static std::optional<std::size_t> selected(const falvor::ConferenceListBox& list)
    {
        const auto line = list.selectedLine();
        return line ? std::optional<std::size_t>{list.lineData(*line)} : std::nullopt;
    }
    static QPoint centreOf(const falvor::ConferenceListBox& list, int line)
    {
        return list.visualRect(list.model()->index(line, 0)).center();
    }
    // Sets a count in the table as a reader would.
    void setCount(std::size_t position, std::int32_t count)
    {
        auto& table = session.conferences();
        const std::size_t current = table.currentPosition();
        table.select(position);
        table.current().count = count;
        table.storeCurrent();
        table.select(current);
    }
};

} // namespace browse_testing
