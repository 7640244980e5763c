// Where the keys go as the packet's windows open and close: back to the
// window composing started from once the write window is done, and into
// the conference list when a reader asks for it.

#include "falvor/compose/carbon_dialog.h"
#include "falvor/compose/reply_editor.h"
#include "falvor/compose/write_window.h"
#include "falvor/config/configuration.h"
#include "falvor/session/packet_session.h"
#include "tests/shell/reader_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace frame_testing {
namespace {

using falvor::WriteWindow;
using platform::Answer;

class WindowFocusTest : public ReadWindowTest {
protected:
    void SetUp() override
    {
        ReadWindowTest::SetUp();
        frame->configuration().settings.spellCheckRep = false;
        // The start-up picture has had its second: the keys are the frame's.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("Splash"))
                window->hide();
        frame->activateWindow();
        settle();
        ASSERT_TRUE(frame->isActiveWindow());
    }

    QWidget* activeChild() const
    {
        QMdiSubWindow* active = frame->mdiArea().activeSubWindow();
        return active != nullptr ? active->widget() : nullptr;
    }
    // The window holding the keyboard focus is `window` or one inside it.
    static bool holdsFocus(const QWidget& window)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == &window || window.isAncestorOf(focus));
    }
    // A key as the user types it: to whatever has the focus.
    static void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        settle();
    }
    WriteWindow* writer() const
    {
        return static_cast<WriteWindow*>(
            platform::findMdiChild(frame->mdiArea(), QString::fromLatin1(WriteWindow::windowClass)));
    }
    // R on the reader, the header dialog taking its defaults.
    WriteWindow* replyByKey()
    {
        dialogs.answerDialog(QDialog::Accepted);
        press(Qt::Key_R);
        return writer();
    }
};

// However the write window ends, the reader it came from is active again
// and the next key reads on there.
TEST_F(WindowFocusTest, TheReaderTakesTheKeysBackAfterComposing)
{
    struct Ending {
        const char* name;
        std::function<void(WriteWindow&)> end;
    };
    const Ending endings[] = {
        {"Save", [](WriteWindow& writer) { writer.handleCommand(command::SaveMessage); }},
        {"Save CC",
         [this](WriteWindow& writer) {
             dialogs.answerDialog([](QDialog& carbon) {
                 platform::findControl<QLineEdit>(&carbon, falvor::CarbonDialog::NameId)->setText("ANN ARBOR");
                 platform::findControl<QPushButton>(&carbon, falvor::CarbonDialog::AddId)->click();
                 return int{QDialog::Accepted};
             });
             writer.handleCommand(command::SaveWithCopies);
         }},
        {"Cancel",
         [this](WriteWindow& writer) {
             dialogs.answer(Answer::Yes);
             writer.handleCommand(command::CancelMessage);
         }},
    };
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(activeChild(), reader);
    ASSERT_TRUE(holdsFocus(*reader));
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        WriteWindow* opened = replyByKey();
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(holdsFocus(*opened));
        QTest::keyClicks(&opened->editor(), "Typed.");
        ending.end(*opened);
        settle();
        ASSERT_EQ(writer(), nullptr);

        EXPECT_EQ(activeChild(), reader);
        EXPECT_TRUE(holdsFocus(*reader));
        const std::int32_t before = reader->cursor().position();
        press(Qt::Key_Space);
        EXPECT_EQ(reader->cursor().position(), before + 1);
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(WindowFocusTest, ARefreshOfTheListLeavesTheFocusWhereItIs)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    frame->packetWindows().refreshConferenceList();
    settle();
    EXPECT_EQ(activeChild(), reader);
    EXPECT_TRUE(holdsFocus(*reader));
}

// A reader closed while its reply is written leaves the choice to the
// area; whichever window it picks has the keys.
TEST_F(WindowFocusTest, AReplyOutlivingItsReaderEndsInAnotherWindow)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    WriteWindow* opened = replyByKey();
    ASSERT_NE(opened, nullptr);
    reader->parentWidget()->close();
    settle();
    frame->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opened->parentWidget()));
    opened->handleCommand(command::SaveMessage);
    settle();
    ASSERT_EQ(writer(), nullptr);
    ASSERT_NE(activeChild(), nullptr);
    EXPECT_TRUE(holdsFocus(*activeChild()));
}

// J from a reader: the list has the keys at once, Down moves its
// selection and Enter opens the conference selected.
TEST_F(WindowFocusTest, SelectConferenceGivesTheListTheKeys)
{
    ReadWindow* reader = openFromList(techTalk);
    ASSERT_NE(reader, nullptr);
    press(Qt::Key_J);
    falvor::ConferenceListBox& list = conferenceList().list();
    EXPECT_EQ(activeChild(), &conferenceList());
    EXPECT_EQ(QApplication::focusWidget(), &list);

    const std::optional<int> before = list.selectedLine();
    ASSERT_TRUE(before);
    press(Qt::Key_Down);
    ASSERT_TRUE(list.selectedLine());
    EXPECT_EQ(*list.selectedLine(), *before + 1);
    const std::size_t chosen = list.lineData(*list.selectedLine());
    const qsizetype readersBefore = readers().size();
    press(Qt::Key_Return);
    EXPECT_EQ(readers().size(), readersBefore + 1);
    EXPECT_EQ(newestReader()->cursor().conference(), chosen);
}

} // namespace
} // namespace frame_testing
