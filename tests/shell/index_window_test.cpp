// The message index beside its reader on the sample packet: opened once
// per reader, the line of the shown message selected and marked, arrows
// showing messages unmarked, Enter marking, following the reader into
// another conference, closing on either side, and where it is placed.

#include "falvor/browse/index_lines.h"
#include "falvor/browse/index_window.h"
#include "falvor/config/configuration.h"
#include "falvor/session/packet_session.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/window_messages.h"
#include "tests/shell/reader_fixture.h"

namespace frame_testing {
namespace {

using falvor::IndexWindow;

constexpr QChar unreadDot{0x00B7}; // CP437 0xFA on screen
constexpr int markerColumn = 6;

class IndexWindowTest : public ReadWindowTest {
protected:
    IndexWindow* index() const
    {
        return static_cast<IndexWindow*>(
            platform::findMdiChild(frame->mdiArea(), QString::fromLatin1(IndexWindow::windowClass)));
    }
    int indexCount() const
    {
        return static_cast<int>(
            platform::findMdiChildren(frame->mdiArea(), QString::fromLatin1(IndexWindow::windowClass)).size());
    }
    IndexWindow* openIndex(ReadWindow& reader)
    {
        reader.handleCommand(command::MessageList);
        settle();
        return index();
    }
    static std::uint32_t selectedNumber(IndexWindow& index)
    {
        const std::optional<int> line = index.list().selectedLine();
        return line ? index.list().lineData(*line) : 0;
    }
    static QChar markerOf(IndexWindow& index, std::uint32_t number)
    {
        const std::optional<int> line = index.list().findLineData(number);
        return line ? index.list().lineText(*line).at(markerColumn) : QChar{};
    }
    static QString shownNumber(ReadWindow& reader) { return lineText(reader, HeaderLine::Number); }
};

TEST_F(IndexWindowTest, OpensOncePerReaderOnTheShownMessage)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    IndexWindow* opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(reader->indexWindow(), opened);
    EXPECT_EQ(opened->windowTitle(), "Quick Message List - (2) Tech Talk");
    EXPECT_EQ(platform::findControl<QLabel>(opened, IndexWindow::headingId)->text(),
              "MSG #  FROM                    TO                      SUBJECT");
    EXPECT_EQ(opened->list().lineCount(), 9);
    EXPECT_EQ(selectedNumber(*opened), 1212u);
    EXPECT_EQ(markerOf(*opened, 1212), '*');
    EXPECT_EQ(frame->state(), falvor::FrameState::Index);

    // Along the bottom of the area, as wide as it, 200 pixels high.
    const QRect area = frame->mdiArea().viewport()->rect();
    EXPECT_EQ(opened->parentWidget()->geometry(), QRect(0, area.height() - 200, area.width(), 200));

    frame->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(reader->parentWidget()));
    reader->handleCommand(command::MessageList);
    settle();
    EXPECT_EQ(indexCount(), 1);
    EXPECT_EQ(frame->mdiArea().activeSubWindow(), opened->parentWidget());
}

// On screen each heading stands over its field: the first inked pixel of
// FROM, TO and SUBJECT and of the fields of an unselected line lie within
// a glyph's side bearing of each other.
TEST_F(IndexWindowTest, HeadingsStandOverTheirFields)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    IndexWindow* opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    opened->parentWidget()->resize(640, 200);
    settle();
    const QImage image = opened->grab().toImage();
    const QSize cell = platform::characterCell(frame->readerFont());
    const QWidget* heading = platform::findControl<QWidget>(opened, IndexWindow::headingId);
    const QWidget* rows = opened->list().viewport();
    const int secondRow = rows->mapTo(opened, QPoint{0, cell.height()}).y();

    const QRgb background = image.pixel(image.width() / 2, image.height() - 5);
    auto firstInk = [&](int top, int bottom, int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            for (int y = top; y < bottom; ++y)
                if (qGray(image.pixel(x, y)) < qGray(background) - 80)
                    return x;
        return -1;
    };
    for (const int column : {7, 31, 55}) { // FROM, TO, SUBJECT
        SCOPED_TRACE(column);
        const int from = column * cell.width() - 2;
        const int to = (column + 2) * cell.width();
        const int headingInk = firstInk(heading->y(), heading->y() + heading->height(), from, to);
        const int fieldInk = firstInk(secondRow, secondRow + cell.height(), from, to);
        ASSERT_GE(headingInk, 0);
        ASSERT_GE(fieldInk, 0);
        EXPECT_LE(std::abs(headingInk - fieldInk), 2);
    }
}

// Arrows show a message unmarked; Enter marks it in its own conference
// (PERSONAL gathers other conferences' mail), so the reader counts it read
// and the index lists it read when filled again.
TEST_F(IndexWindowTest, ArrowsShowUnmarkedAndEnterMarksInTheOwnConference)
{
    struct Case {
        ReadWindow* reader;
        std::uint16_t ownConference; // of the index's second line
    };
    ReadWindow* personal = newestReader();
    ASSERT_TRUE(personal != nullptr && personal->cursor().personal());
    ReadWindow* tech = openFromList(techTalk);
    ASSERT_NE(tech, nullptr);
    for (const Case& c : {Case{personal, 0}, Case{tech, 2}}) {
        SCOPED_TRACE(c.reader->windowTitle().toStdString());
        ReadWindow* reader = c.reader;
        frame->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(reader->parentWidget()));
        IndexWindow* opened = openIndex(*reader);
        ASSERT_NE(opened, nullptr);
        falvor::ConferenceListBox& list = opened->list();
        list.setFocus();

        QTest::keyClick(&list, Qt::Key_Down);
        settle();
        const std::uint32_t second = selectedNumber(*opened);
        EXPECT_EQ(shownNumber(*reader), QStringLiteral("Msg # %1").arg(second));
        EXPECT_EQ(lineText(*reader, HeaderLine::Flag), "Read: No");
        EXPECT_EQ(markerOf(*opened, second), unreadDot);
        EXPECT_FALSE(frame->session().readMarks().isRead(c.ownConference, second));
        EXPECT_EQ(frame->mdiArea().activeSubWindow(), opened->parentWidget()) << "the index keeps the focus";

        QTest::keyClick(&list, Qt::Key_Return);
        settle();
        EXPECT_EQ(markerOf(*opened, second), '*');
        EXPECT_TRUE(frame->session().readMarks().isRead(c.ownConference, second));
        EXPECT_EQ(lineText(*reader, HeaderLine::Flag), "Read: Yes");
        EXPECT_EQ(frame->mdiArea().activeSubWindow(), reader->parentWidget()) << "the reader takes the focus";
        platform::sendMessage(platform::handleOf(opened), platform::WM_CONFCHANGED,
                              static_cast<platform::WParam>(opened->conference()), 2);
        EXPECT_EQ(markerOf(*opened, second), '*') << "filled again";

        // Reading on marks and selects the next line from the reader's side.
        reader->handleCommand(command::NextMessage);
        settle();
        const std::uint32_t third = selectedNumber(*opened);
        EXPECT_EQ(shownNumber(*reader), QStringLiteral("Msg # %1").arg(third));
        EXPECT_EQ(markerOf(*opened, third), '*');
        opened->parentWidget()->close();
        settle();
    }
}

TEST_F(IndexWindowTest, FollowsTheReaderIntoAnotherConference)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    IndexWindow* opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    reader->handleCommand(command::LastMessage);
    reader->handleCommand(command::NextMessage);
    settle();
    ASSERT_EQ(reader->windowTitle(), "Tide Pool");
    EXPECT_EQ(opened->windowTitle(), "Quick Message List -  (3) Tide Pool");
    EXPECT_EQ(opened->conference(), tidePool);
    EXPECT_EQ(opened->list().lineCount(), frame->session().conferences().at(tidePool).count);
    EXPECT_EQ(shownNumber(*reader), QStringLiteral("Msg # %1").arg(selectedNumber(*opened)));
}

TEST_F(IndexWindowTest, ClosingEitherSideTellsTheOther)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(openIndex(*reader), nullptr);
    index()->parentWidget()->close();
    settle();
    EXPECT_EQ(reader->indexWindow(), nullptr);
    EXPECT_EQ(indexCount(), 0);

    ASSERT_NE(openIndex(*reader), nullptr);
    reader->parentWidget()->close();
    settle();
    EXPECT_EQ(indexCount(), 0);
}

TEST_F(IndexWindowTest, SavedPlaceWhenWindowsOpenAtSavedPlaces)
{
    falvor::Configuration& configuration = frame->configuration();
    configuration.settings.useWindowPos = true;
    configuration.record.setWindowRect(falvor::SavedWindow::Index, {10, 20, 300, 150});
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    IndexWindow* opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parentWidget()->geometry(), QRect(10, 20, 300, 150));
    opened->parentWidget()->close();
    settle();

    // A kind never saved opens at its automatic place.
    configuration.record.setWindowRect(falvor::SavedWindow::Index, {10, 20, 0, 0});
    opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    const QRect area = frame->mdiArea().viewport()->rect();
    EXPECT_EQ(opened->parentWidget()->geometry(), QRect(0, area.height() - 200, area.width(), 200));
}

// The index lists what the twit lists keep out of the reader; asked for
// such a number, the reader shows its last message.
TEST_F(IndexWindowTest, ANumberTheReaderDoesNotListShowsItsLastMessage)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    IndexWindow* opened = openIndex(*reader);
    ASSERT_NE(opened, nullptr);
    const std::uint32_t kept = opened->list().lineData(0);
    platform::sendMessage(platform::handleOf(reader), platform::WM_SHOWMESSAGE, platform::ShowMessage, 999999);
    EXPECT_EQ(shownNumber(*reader), "Msg # 1240");
    EXPECT_EQ(opened->list().lineData(0), kept);
}

} // namespace
} // namespace frame_testing
