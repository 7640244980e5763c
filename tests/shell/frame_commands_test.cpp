// Command states, accelerator translation, the Insert key and the status
// line.

#include "tests/shell/frame_fixture.h"

#include "falvor/session/packet_session.h"
#include "falvor/resources/resources.h"
#include "falvor/shell/status_line.h"
#include "platform/ui/accelerator_filter.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/window_messages.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace frame_testing {
namespace {

using falvor::FrameState;

struct StateCase {
    FrameState state;
    const char* table;
    std::vector<int> enabled;
    std::vector<int> disabled;
};

// Each state's table and a sample of what it switches on and off; the
// packet's screens (401-406) and attachments (511) follow the sample
// packet, which has all six screens and attachments.
const std::vector<StateCase> stateCases{
    {FrameState::ConferenceList, "ListCOmmands", {103, 304, 305, 407, 504, 506, 401, 402, 403, 404, 405, 406, 511},
     {105, 301, 501, 502, 503, 505, 510, 517, 521, 585, 702, 780, 24320, 24324}},
    {FrameState::Index, "ListCOmmands", {103, 407, 504, 506},
     {105, 301, 304, 305, 501, 503, 505, 507, 510, 517, 521, 523, 530, 531, 535, 585, 586, 702, 780, 24321}},
    {FrameState::Read, "AccRead", {103, 105, 301, 407, 501, 505, 510, 517, 530, 531, 585, 586, 702, 24321, 511},
     {304, 305, 518, 519, 520, 521, 523, 535, 780, 24320, 24322, 24324}},
    {FrameState::ReadReplies, "AccReadRep", {103, 105, 301, 501, 510, 517, 519, 520, 24321},
     {304, 305, 518, 521, 523, 535, 702, 780, 24320, 24322}},
    {FrameState::Write, "ACCWrite", {103, 407, 504, 506, 518, 521, 523, 535, 780, 24320, 24324},
     {105, 301, 304, 305, 501, 503, 505, 507, 510, 517, 519, 520, 530, 531, 585, 586, 702}},
    {FrameState::NoPacket, "FalvorCOmmands", {102, 601, 605},
     {501, 510, 517, 521, 523, 530, 531, 535, 585, 586, 702, 780, 103, 105, 301, 304, 305, 401, 406, 407, 511,
      24320, 24324}},
};

TEST_F(FrameTest, EveryStateSetsItsTableAndCommands)
{
    configure();
    auto frame = start();
    openSample(*frame);
    for (const StateCase& expected : stateCases) {
        SCOPED_TRACE(expected.table);
        frame->enterState(expected.state);
        EXPECT_EQ(frame->accelerators().activeTable(), expected.table);
        for (int command : expected.enabled)
            EXPECT_TRUE(frame->commands().isEnabled(command)) << command;
        for (int command : expected.disabled)
            EXPECT_FALSE(frame->commands().isEnabled(command)) << command;
    }
}

TEST_F(FrameTest, AnsiStateLeavesTheOtherCommandsAsTheyWere)
{
    configure();
    auto frame = start();
    openSample(*frame);
    frame->enterState(FrameState::Write);
    frame->enterState(FrameState::Ansi);
    EXPECT_EQ(frame->accelerators().activeTable(), "AnsiCOmmands");
    EXPECT_TRUE(frame->commands().isEnabled(585));
    EXPECT_TRUE(frame->commands().isEnabled(24320)); // from the write state
    EXPECT_FALSE(frame->commands().isEnabled(105));
}

TEST_F(FrameTest, PacketClosedGoesBackToTheNoPacketState)
{
    configure();
    auto frame = start();
    openSample(*frame);
    dialogs.answer(platform::Answer::Yes);
    frame->commands().dispatch(103);
    EXPECT_FALSE(frame->session().isOpen());
    EXPECT_EQ(frame->state(), FrameState::NoPacket);
    EXPECT_FALSE(frame->commands().isEnabled(104));
    EXPECT_FALSE(frame->commands().isEnabled(402));
    EXPECT_EQ(frame->windowTitle(), "Falvor Reader");
    EXPECT_EQ(dialogs.shown().back().text, "Close mail packet, are you sure?");
}

std::optional<int> translate(falvor::MainFrame& frame, Qt::Key key, const QString& text,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QKeyEvent event{QEvent::KeyPress, key, modifiers, text};
    return frame.accelerators().translate(event);
}

TEST_F(FrameTest, KeysMeanWhatTheStateSays)
{
    configure();
    auto frame = start();
    openSample(*frame);
    struct KeyCase {
        FrameState state;
        std::optional<int> space, letterA, ctrlLeft, del;
    };
    const KeyCase cases[] = {
        {FrameState::NoPacket, {}, {}, {}, {}},
        {FrameState::ConferenceList, {}, 304, {}, {}},
        {FrameState::Index, {}, 304, {}, {}},
        {FrameState::Read, 502, 510, 526, {}},
        {FrameState::ReadReplies, 502, 510, {}, 520},
        {FrameState::Write, {}, {}, {}, {}},
    };
    for (const KeyCase& expected : cases) {
        frame->enterState(expected.state);
        SCOPED_TRACE(frame->accelerators().activeTable());
        EXPECT_EQ(translate(*frame, Qt::Key_Space, " "), expected.space);
        EXPECT_EQ(translate(*frame, Qt::Key_A, "a"), expected.letterA);
        EXPECT_EQ(translate(*frame, Qt::Key_Left, "", Qt::ControlModifier), expected.ctrlLeft);
        EXPECT_EQ(translate(*frame, Qt::Key_Delete, ""), expected.del);
    }
}

TEST_F(FrameTest, TypedKeysDispatchOnlyEnabledCommands)
{
    configure();
    auto frame = start();
    openSample(*frame);
    QSignalSpy dispatched{&frame->commands(), &platform::CommandDispatcher::commandDispatched};
    frame->mdiArea().setFocus();

    frame->enterState(FrameState::ConferenceList);
    QTest::keyClick(&frame->mdiArea(), Qt::Key_A, Qt::NoModifier);
    frame->enterState(FrameState::Index); // "a" is still 304 there, but 304 is off
    QTest::keyClick(&frame->mdiArea(), Qt::Key_A, Qt::NoModifier);

    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0][0].toInt(), 304);
}

TEST_F(FrameTest, InsertTogglesTheStatusLineInEveryState)
{
    configure();
    auto frame = start();
    openSample(*frame);
    frame->mdiArea().setFocus();
    EXPECT_EQ(frame->statusLine().modeText(), "Insert");
    for (FrameState state : {FrameState::NoPacket, FrameState::ConferenceList, FrameState::Index, FrameState::Read,
                             FrameState::ReadReplies, FrameState::Write}) {
        frame->enterState(state);
        const bool before = frame->insertMode();
        QTest::keyClick(&frame->mdiArea(), Qt::Key_Insert);
        EXPECT_NE(frame->insertMode(), before) << frame->accelerators().activeTable();
        EXPECT_EQ(frame->statusLine().modeText(), frame->insertMode() ? "Insert" : "Overwrite");
    }
}

TEST_F(FrameTest, HintsShowTheirTextUntilTheNextCommand)
{
    configure();
    auto frame = start();
    platform::sendMessage(frame->handle(), platform::WM_COMMANDHINT, 102, 0);
    EXPECT_EQ(frame->statusLine().helpText(), "Open a .QWK file for reading");
    platform::sendMessage(frame->handle(), platform::WM_COMMANDHINT, 102, 10);
    EXPECT_EQ(frame->statusLine().helpText(), "");

    platform::sendMessage(frame->handle(), platform::WM_COMMANDHINT, 605, 0);
    frame->commands().dispatch(295);
    EXPECT_EQ(frame->statusLine().helpText(), "");
}

TEST_F(FrameTest, MenuHasTheWindowListAsItsEighthPopup)
{
    configure();
    auto frame = start();
    const QList<QAction*> popups = frame->menuBar()->actions();
    ASSERT_GE(popups.size(), 8);
    EXPECT_EQ(popups[7]->text(), "&Window");
    EXPECT_EQ(frame->commands().action(102)->text(), "&Open...\tCtrl+O");
}

int darkPixels(const QImage& image, int fromX, int toX)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            count += qGray(image.pixel(x, y)) < 80;
    return count;
}

TEST(StatusLineDrawing, BackgroundSeparatorsAndTexts)
{
    qtApp();
    falvor::StatusLine line;
    line.resize(640, falvor::StatusLine::lineHeight);
    line.setPacketText("LIGHTHSE.QWK");
    QImage image = line.grab().toImage();

    const QImage piece = falvor::loadBitmap(100).toImage();
    const QImage separator = falvor::loadBitmap(101).toImage();
    EXPECT_EQ(image.height(), 20);
    for (int y : {0, 10, 19}) {
        EXPECT_EQ(image.pixel(0, y), piece.pixel(0, y));
        EXPECT_EQ(image.pixel(639, y), piece.pixel(63, y));
        EXPECT_EQ(image.pixel(250, y), separator.pixel(0, y));
        EXPECT_EQ(image.pixel(329, y), separator.pixel(9, y));
    }
    EXPECT_GT(darkPixels(image, 5, 250), 0);   // the packet
    EXPECT_GT(darkPixels(image, 260, 320), 0); // Insert
    EXPECT_EQ(darkPixels(image, 332, 630), 0); // no help text

    line.setHelpCommand(102);
    image = line.grab().toImage();
    EXPECT_GT(darkPixels(image, 330, 630), 0);
}

TEST(StatusLineText, PacketDateAndTime)
{
    EXPECT_EQ(falvor::packetStatusText("DEMO", "12-12-2026", "13:05"), "DEMO.QWK [12-12-2026 @ 13:05]");
    EXPECT_EQ(falvor::packetStatusText("DEMO", "", "13:05"), "DEMO.QWK");
}

TEST_F(FrameTest, ToolbarTakesItsStripAndTheStatusLineTheBottom)
{
    struct Case {
        const char* toolbarType;
        int mdiTop;
    };
    for (const Case c : {Case{"Small", 31}, Case{"Large", 43}, Case{"None", 0}}) {
        SCOPED_TRACE(c.toolbarType);
        configure(c.toolbarType);
        auto frame = start();
        const QWidget& client = *frame->centralWidget();
        EXPECT_EQ(frame->mdiArea().geometry(), QRect(0, c.mdiTop, client.width(), client.height() - 20 - c.mdiTop));
        EXPECT_EQ(frame->statusLine().geometry(), QRect(0, client.height() - 20, client.width(), 20));
        EXPECT_EQ(frame->toolbar() != nullptr, c.mdiTop > 0);
    }
}

TEST_F(FrameTest, CommandsOfLaterWindowsSaySoInsteadOfDoingNothing)
{
    configure();
    auto frame = start();
    openSample(*frame);
    const std::size_t before = dialogs.shown().size();
    for (int command : {608, 701, 504}) {
        EXPECT_TRUE(frame->commands().isEnabled(command)) << command;
        frame->commands().dispatch(command);
    }
    frame->openReader(0);
    ASSERT_EQ(dialogs.shown().size(), before + 4);
    EXPECT_EQ(dialogs.shown().back().text, "This part of Falvor Reader is not available yet.");
}

} // namespace
} // namespace frame_testing
