// Start-up, opening at the first paint, quick exit and shutdown.

#include "tests/shell/frame_fixture.h"

#include "falvor/resources/command_ids.h"
#include "falvor/dialogs/path_config_dialog.h"
#include "falvor/session/packet_session.h"
#include "falvor/shell/status_line.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "falvor/config/settings.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/control_ids.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace frame_testing {
namespace {

using platform::ScriptedDialogs;

TEST_F(FrameTest, FirstStartAsksForPathsSavesThemAndOpensTheSample)
{
    makeSamplePacket(home.file("FALVOR.QWK"));
    dialogs.answerDialog([this](QDialog& dialog) {
        platform::findControl<QLineEdit>(&dialog, falvor::PathConfigDialog::qwkPathEdit)
            ->setText(QString::fromStdString(qwk));
        dialog.accept();
        return int{QDialog::Accepted};
    });

    auto frame = start();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Path Configuration");
    EXPECT_TRUE(platform::fileExists(home.file("Falvor.Cfg")));
    const auto saved = falvor::Settings::load(home.file("FALVOR.INI"));
    EXPECT_EQ(saved.qwkPath, qwk);
    EXPECT_EQ(saved.repPath, home.path());
    EXPECT_TRUE(platform::fileExists(platform::joinPath(qwk, "FALVOR.QWK")));
    EXPECT_TRUE(platform::fileExists(home.file("Work/CONTROL.DAT")));
    // The sample opens at once, without a file dialog.
    EXPECT_TRUE(frame->session().isOpen());
    EXPECT_EQ(frame->windowTitle().toStdString(), "Falvor Reader - [" + qwk + "/FALVOR.QWK]");
    EXPECT_TRUE(dialogs.allAnswered());
    // A first start uses the toolbox (UseToolbox defaults to Yes).
    EXPECT_EQ(toolboxStarts, std::vector<std::string>{home.path()});
}

TEST_F(FrameTest, FirstStartKeepingThePathsLeavesTheSampleWhole)
{
    const std::string sample = makeSamplePacket(home.file("FALVOR.QWK"));
    const std::string bytes = testing_support::readFile(sample);
    dialogs.answerDialog([](QDialog& dialog) {
        dialog.accept();
        return int{QDialog::Accepted};
    });
    auto frame = start();
    EXPECT_EQ(testing_support::readFile(sample), bytes);
    EXPECT_TRUE(frame->session().isOpen());
}

TEST_F(FrameTest, UnreadableCfgIsReportedNotTakenForAFirstStart)
{
    configure();
    // Root reads a mode-000 file, so a folder in its place stands for a
    // Falvor.Cfg that exists but cannot be read.
    platform::removeFile(home.file("Falvor.Cfg"));
    platform::makeDirectory(home.file("Falvor.Cfg"));
    dialogs.answer(platform::Answer::Ok);

    auto frame = start();

    ASSERT_EQ(dialogs.shown().size(), 1u); // no Path Configuration
    EXPECT_EQ(dialogs.shown()[0].caption, "Error");
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QString::fromStdString(home.file("Falvor.Cfg"))));
    EXPECT_EQ(falvor::Settings::load(home.file("FALVOR.INI")).qwkPath, qwk); // the paths were not reset
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Falvor.Cfg")));
    EXPECT_FALSE(frame->session().isOpen());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FrameTest, TheSplashShowsAtTheFirstPaintForOneSecond)
{
    configure();
    auto frame = start();
    const auto splash = [&frame] { return frame->findChild<QDialog*>(QStringLiteral("Splash")); };
    ASSERT_NE(splash(), nullptr);
    EXPECT_TRUE(splash()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(splash() == nullptr, 3000);
}

TEST_F(FrameTest, ConfiguredStartOpensNothingWithoutFileOpenOnLoad)
{
    configure();
    auto frame = start();
    EXPECT_FALSE(frame->session().isOpen());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(frame->state(), falvor::FrameState::NoPacket);
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Work")));
}

TEST_F(FrameTest, OpeningShowsThePacketInTitleAndStatusLine)
{
    configure();
    auto frame = start();
    const std::string packet = openSample(*frame);

    ASSERT_TRUE(frame->session().isOpen());
    EXPECT_EQ(frame->windowTitle().toStdString(), "Falvor Reader - [" + packet + "]");
    EXPECT_TRUE(frame->statusLine().packetText().startsWith("LIGHTHSE.QWK"));
    // Its personal mail is read first.
    EXPECT_EQ(frame->state(), falvor::FrameState::Read);
    EXPECT_EQ(archiverCalls, std::vector<std::string>{"unpack LIGHTHSE.QWK"});
    // The packet's user name is saved with the next save.
    frame->close();
    EXPECT_EQ(falvor::Settings::load(home.file("FALVOR.INI")).userName, "GUEST USER");
}

TEST_F(FrameTest, ShutdownClosesThePacketAndRemovesTheWorkDirectory)
{
    configure();
    auto frame = start();
    openSample(*frame);
    frame->close();
    EXPECT_FALSE(frame->session().isOpen());
    EXPECT_FALSE(std::filesystem::exists(home.file("Work")));
    EXPECT_EQ(frame->statusLine().packetText(), "");
}

TEST_F(FrameTest, QuickExitThenRestartResumesWithoutAsking)
{
    configure();
    {
        auto frame = start();
        openSample(*frame);
        frame->commands().dispatch(command::QuickExit);
        EXPECT_FALSE(frame->isVisible());
    }
    EXPECT_TRUE(platform::fileExists(home.file("Work/CONTROL.DAT")));
    const std::size_t shownBefore = dialogs.shown().size();

    auto frame = start();
    EXPECT_TRUE(frame->session().isOpen());
    EXPECT_EQ(dialogs.shown().size(), shownBefore);
    EXPECT_EQ(archiverCalls, std::vector<std::string>{"unpack LIGHTHSE.QWK"});
    EXPECT_TRUE(frame->windowTitle().contains("LIGHTHSE.QWK"));
}

TEST_F(FrameTest, PacketCommandsAndClosingWaitWhileTheArchiverRuns)
{
    configure();
    auto frame = start();
    whileArchiving = [&] {
        whileArchiving = nullptr;
        frame->commands().dispatch(command::OpenPacket);
        frame->close();
    };
    openSample(*frame);

    EXPECT_EQ(archiverCalls, std::vector<std::string>{"unpack LIGHTHSE.QWK"});
    EXPECT_TRUE(frame->session().isOpen());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FrameTest, FailedSaveIsReportedAndTheProgramKeepsRunning)
{
    configure();
    auto frame = start();
    // A directory where Falvor.Cfg should be written cannot be replaced.
    platform::removeFile(home.file("Falvor.Cfg"));
    platform::makeDirectory(home.file("Falvor.Cfg"));

    QFont font = frame->readerFont();
    font.setPixelSize(16);
    dialogs.answerFont(font);
    frame->commands().dispatch(command::Font);

    ASSERT_FALSE(dialogs.shown().empty());
    const auto& report = dialogs.shown().back();
    EXPECT_EQ(report.kind, ScriptedDialogs::Kind::MessageBox);
    EXPECT_EQ(report.caption, "Error");
    EXPECT_EQ(report.icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(report.text.contains("Falvor.Cfg"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->readerFont().pixelSize(), 16);
    // The profile part was still written.
    EXPECT_TRUE(platform::fileExists(home.file("FALVOR.INI")));
}

} // namespace
} // namespace frame_testing
