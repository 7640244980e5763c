// The text search from the frame on the sample packet: the dialog, the
// progress dialog, and the SEARCH conference read like any other.

#include "falvor/browse/conference_list_box.h"
#include "falvor/browse/progress_dialog.h"
#include "falvor/browse/text_search_dialog.h"
#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/ui/control_ids.h"
#include "tests/shell/reader_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace frame_testing {
namespace {

using falvor::ProgressDialog;
using falvor::TextSearchDialog;

class TextSearchTest : public ReadWindowTest {
protected:
    void search(const QString& text)
    {
        dialogs.answerDialog([text](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Text Search");
            platform::findControl<QLineEdit>(&dialog, TextSearchDialog::searchStringId)->setText(text);
            return int{QDialog::Accepted};
        });
        frame->handleCommand(command::Search);
        settle();
    }
    ProgressDialog* progress() const
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ProgressDialog*>(window); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    QString progressText(int id) const { return platform::findControl<QLabel>(progress(), id)->text(); }
    std::int32_t searchCount() const
    {
        const auto& session = frame->session();
        return session.conferences().at(session.searchPosition()).count;
    }
    bool listed(std::size_t position) const
    {
        return conferenceList().list().findLineData(static_cast<std::uint32_t>(position)).has_value();
    }
    void closeProgress()
    {
        if (ProgressDialog* dialog = progress())
            platform::findControl<QPushButton>(dialog, 1)->click();
        settle();
    }
};

TEST_F(TextSearchTest, FindsAndTheSearchConferenceReads)
{
    search("MODEM trouble");
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progress()->windowTitle(), "Text Search");
    EXPECT_EQ(progressText(ProgressDialog::mainTextId), "Search complete");
    EXPECT_FALSE(progress()->running());
    EXPECT_TRUE(platform::findControl<QPushButton>(progress(), 2)->isHidden());
    closeProgress();
    EXPECT_EQ(progress(), nullptr);

    const std::size_t searchPosition = frame->session().searchPosition();
    EXPECT_GE(searchCount(), 3);
    ASSERT_TRUE(listed(searchPosition));
    ReadWindow* reader = openFromList(searchPosition);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle(), "SEARCH");
    EXPECT_TRUE(lineText(*reader, HeaderLine::Subject).contains("modem trouble", Qt::CaseInsensitive));

    // A second search that finds nothing leaves SEARCH out of the list.
    search("no such words anywhere");
    EXPECT_EQ(progressText(ProgressDialog::mainTextId), "Search complete");
    closeProgress();
    EXPECT_EQ(searchCount(), 0);
    EXPECT_FALSE(listed(searchPosition));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextSearchTest, CancelStopsAndOffersOk)
{
    // Clicked at the first events the search lets run.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            if (ProgressDialog* dialog = progress())
                platform::findControl<QPushButton>(dialog, 2)->click();
        },
        Qt::QueuedConnection);
    search("e");
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progressText(ProgressDialog::mainTextId), "Search Cancelled");
    EXPECT_TRUE(platform::findControl<QLabel>(progress(), ProgressDialog::progressId)->isHidden());
    EXPECT_FALSE(platform::findControl<QPushButton>(progress(), 1)->isHidden());
    // Only the first message was searched; it holds an "e".
    EXPECT_EQ(searchCount(), 1);
    closeProgress();
    EXPECT_EQ(progress(), nullptr);
}

TEST_F(TextSearchTest, ClosingThePacketMeanwhileAbandonsIt)
{
    const std::string work = frame->session().settings().workDirectory;
    QMetaObject::invokeMethod(
        qApp, [this] { frame->session().closePacket(falvor::CloseReason::Confirmed); }, Qt::QueuedConnection);
    search("e");
    EXPECT_FALSE(frame->session().isOpen());
    EXPECT_EQ(progress(), nullptr);
    EXPECT_FALSE(platform::findFileNoCase(work, "65002.Ndx"));
}

} // namespace
} // namespace frame_testing
