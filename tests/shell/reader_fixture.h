#pragma once

// The frame on the sample packet with its conference list and a reader:
// what the read window's and the message index's tests share.

#include "falvor/browse/conference_list_box.h"
#include "falvor/browse/conference_window.h"
#include "falvor/reader/read_window.h"
#include "platform/base/messages.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "tests/shell/frame_fixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace frame_testing {

using falvor::HeaderLine;
using falvor::ReadWindow;

constexpr std::size_t techTalk = 2;
constexpr std::size_t tidePool = 3;

class ReadWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        configure();
        frame = start();
        openSample(*frame);
    }

    QList<QWidget*> readers() const
    {
        return platform::findMdiChildren(frame->mdiArea(), QString::fromLatin1(ReadWindow::windowClass));
    }
    ReadWindow* newestReader() const
    {
        const QList<QWidget*> all = readers();
        return all.isEmpty() ? nullptr : static_cast<ReadWindow*>(all.back());
    }
    falvor::ConferenceWindow& conferenceList() const
    {
        return *static_cast<falvor::ConferenceWindow*>(
            platform::findMdiChild(frame->mdiArea(), QString::fromLatin1(falvor::ConferenceWindow::windowClass)));
    }
    // Opens the conference as the list's Enter or double click does.
    ReadWindow* openFromList(std::size_t position)
    {
        frame->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(conferenceList().parentWidget()));
        falvor::ConferenceListBox& list = conferenceList().list();
        const std::optional<int> line = list.findLineData(static_cast<std::uint32_t>(position));
        EXPECT_TRUE(line);
        list.selectLine(line.value_or(0));
        emit list.openRequested();
        settle();
        return newestReader();
    }
    // Events, paints and the messages windows posted to each other.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QTest::qWait(10);
            platform::dispatchPostedMessages();
        }
    }
    static QString lineText(ReadWindow& reader, HeaderLine line)
    {
        return platform::findControl<QLabel>(&reader, static_cast<int>(line))->text();
    }

    std::unique_ptr<falvor::MainFrame> frame;
};

} // namespace frame_testing
