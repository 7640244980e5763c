// The ANSI viewer in the frame: the board's screens of the Packet menu,
// the bulletin choice, "BBS Information", and View ANSI of the read window
// with its automatic form.

#include "falvor/reader/ansi_viewer.h"
#include "falvor/session/packet_session.h"
#include "platform/ui/accelerator_filter.h"
#include "tests/shell/reader_fixture.h"

#include <filesystem>

namespace frame_testing {
namespace {

using falvor::AnsiViewer;
using falvor::TextColour;

constexpr std::size_t ansiGallery = 5;

class AnsiScreensTest : public ReadWindowTest {
protected:
    void SetUp() override
    {
        ReadWindowTest::SetUp();
        shownBefore = dialogs.shown().size();
    }
    // What was asked or shown since the packet opened.
    std::vector<platform::ScriptedDialogs::Shown> shownSince() const
    {
        return {dialogs.shown().begin() + static_cast<std::ptrdiff_t>(shownBefore), dialogs.shown().end()};
    }
    QList<AnsiViewer*> viewers() const
    {
        QList<AnsiViewer*> found;
        for (QWidget* window :
             platform::findMdiChildren(frame->mdiArea(), QString::fromLatin1(AnsiViewer::windowClass)))
            found.append(static_cast<AnsiViewer*>(window));
        return found;
    }
    std::string workFile(const std::string& name) const
    {
        return frame->session().settings().workDirectory + "/" + name;
    }

    std::size_t shownBefore = 0;
};

TEST_F(AnsiScreensTest, WelcomeScreenOpensInTheAnsiViewerEachTimeAsked)
{
    frame->commands().dispatch(command::WelcomeScreen);
    frame->commands().dispatch(command::WelcomeScreen);
    settle();
    ASSERT_EQ(viewers().size(), 2);
    AnsiViewer& viewer = *viewers().back();
    EXPECT_EQ(viewer.windowTitle(), "Welcome");
    EXPECT_EQ(frame->state(), falvor::FrameState::Ansi);
    EXPECT_EQ(frame->accelerators().activeTable(), "AnsiCOmmands");
    // The sample's frame: a bright yellow corner at row 2, column 9.
    EXPECT_EQ(viewer.grid().cell(2, 9).character, 0xC9);
    EXPECT_EQ(viewer.grid().cell(2, 9).foreground(), TextColour::Yellow);
    EXPECT_TRUE(shownSince().empty());

    frame->commands().dispatch(command::AnsiClose);
    settle();
    EXPECT_EQ(viewers().size(), 1);
}

TEST_F(AnsiScreensTest, EveryScreenHasItsTitle)
{
    const std::pair<int, const char*> screens[] = {
        {command::NewFiles, "New Files"},    {command::News, "News"},
        {command::SessionLog, "Session"},    {command::ClosingScreen, "Goodbye"},
        {command::WelcomeScreen, "Welcome"},
    };
    for (const auto& [id, title] : screens) {
        EXPECT_TRUE(frame->commands().isEnabled(id)) << title;
        frame->commands().dispatch(id);
        ASSERT_FALSE(viewers().isEmpty());
        EXPECT_EQ(viewers().back()->windowTitle(), title);
    }
    EXPECT_EQ(viewers().size(), 5);
}

TEST_F(AnsiScreensTest, ScreenThePacketLacksIsReportedByName)
{
    ASSERT_TRUE(std::filesystem::remove(workFile("WELCOME")));
    frame->commands().dispatch(command::WelcomeScreen);
    EXPECT_TRUE(viewers().isEmpty());
    ASSERT_EQ(shownSince().size(), 1u);
    EXPECT_EQ(shownSince().back().text, "The Welcome screen \"WELCOME\" is not in this packet.");
    EXPECT_EQ(shownSince().back().caption, "Error");
}

TEST_F(AnsiScreensTest, BulletinIsChosenAmongThePacketsFiles)
{
    dialogs.answerFile(std::nullopt);
    frame->commands().dispatch(command::Bulletins);
    EXPECT_TRUE(viewers().isEmpty());

    dialogs.answerFile(QString::fromStdString(workFile("BLT-0.1")));
    frame->commands().dispatch(command::Bulletins);
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().back()->windowTitle(), "Bulletin");
    EXPECT_EQ(dialogs.shown().back().kind, platform::ScriptedDialogs::Kind::OpenFile);

    // A file elsewhere is no bulletin of the packet.
    dialogs.answerFile(QString::fromStdString(home.file("FALVOR.INI")));
    dialogs.answer(platform::Answer::Ok);
    frame->commands().dispatch(command::Bulletins);
    EXPECT_EQ(viewers().size(), 1);
    EXPECT_EQ(dialogs.shown().back().text, "The Bulletin screen \"FALVOR.INI\" is not in this packet.");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(AnsiScreensTest, BoardStatisticsShowsTheBoardAndTheUser)
{
    QString boardName, userName, caption;
    dialogs.answerDialog([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        boardName = platform::findControl<QLabel>(&dialog, 600)->text();
        userName = platform::findControl<QLabel>(&dialog, 604)->text();
        return int{QDialog::Accepted};
    });
    frame->commands().dispatch(command::BoardStatistics);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(caption, "BBS Information");
    EXPECT_EQ(boardName.toStdString(), frame->session().control().boardName);
    EXPECT_EQ(userName.toStdString(), frame->session().control().extended[1]);
}

TEST_F(AnsiScreensTest, ViewAnsiShowsTheMessageThroughTempFile)
{
    frame->configuration().settings.autoAnsi = false;
    ReadWindow* reader = openFromList(ansiGallery);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(viewers().isEmpty());

    frame->commands().dispatch(command::ViewAnsi);
    settle();
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().back()->windowTitle(), "Ansi Viewer");
    const std::string tempFile = frame->configuration().settings.programDirectory() + "/TEMPFILE.TMP";
    EXPECT_EQ(viewers().back()->path(), tempFile);
    EXPECT_EQ(testing_support::readFile(tempFile).rfind("[ANSIART]\r\n", 0), 0u);
}

TEST_F(AnsiScreensTest, AutoAnsiOpensTheViewerForAnsiArt)
{
    frame->configuration().settings.autoAnsi = true;
    ASSERT_NE(openFromList(ansiGallery), nullptr);
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().back()->windowTitle(), "Ansi Viewer");
    EXPECT_EQ(frame->mdiArea().activeSubWindow(), viewers().back()->parentWidget());
}

} // namespace
} // namespace frame_testing
