// The path and archiver dialogs, the path change, printer setup and About.

#include "tests/shell/frame_fixture.h"

#include "falvor/browse/conference_window.h"
#include "falvor/config/configuration.h"
#include "falvor/dialogs/path_config_dialog.h"
#include "falvor/dialogs/user_options_dialog.h"
#include "falvor/resources/command_ids.h"
#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"

#include <QLineEdit>
#include <QPageSetupDialog>
#include <QSpinBox>
#include <QAbstractButton>
#include <QTest>
#include <filesystem>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace frame_testing {
namespace {

using falvor::PathConfigDialog;
using platform::ScriptedDialogs;

class PathDialogTest : public WithQtApp, public testing::Test {
protected:
    testing_support::TempHome home;
    ScriptedDialogs dialogs;
    falvor::Configuration configuration;
};

TEST_F(PathDialogTest, EachRadioChoosesItsArchiverMode)
{
    const std::pair<int, int> radios[] = {{111, 0}, {110, 3}, {114, 4}, {115, 5}, {116, 7}};
    for (const auto& [id, mode] : radios) {
        PathConfigDialog dialog{configuration, nullptr};
        platform::findControl<QRadioButton>(&dialog, id)->setChecked(true);
        dialog.accept();
        EXPECT_EQ(configuration.record.archiverMode(), mode) << id;
    }
}

TEST_F(PathDialogTest, ModeWithoutARadioShowsNoneCheckedAndIsKept)
{
    configuration.record.setArchiverMode(1);
    PathConfigDialog dialog{configuration, nullptr};
    for (const auto& radio : PathConfigDialog::modeRadios)
        EXPECT_FALSE(platform::findControl<QRadioButton>(&dialog, radio.id)->isChecked()) << radio.id;
    dialog.accept();
    EXPECT_EQ(configuration.record.archiverMode(), 1);
}

TEST_F(PathDialogTest, PathsOfAnyLengthAreShownAndTakenWhole)
{
    const std::string deep = "/" + std::string(90, 'd') + "/" + std::string(80, 'e');
    configuration.settings.qwkPath = deep;
    PathConfigDialog dialog{configuration, nullptr};
    EXPECT_EQ(platform::findControl<QLineEdit>(&dialog, PathConfigDialog::qwkPathEdit)->text().toStdString(), deep);
    platform::findControl<QLineEdit>(&dialog, PathConfigDialog::repPathEdit)->setText("/mail/out");
    const QString longPath = "/" + QString(200, 'w');
    auto* work = platform::findControl<QLineEdit>(&dialog, PathConfigDialog::workPathEdit);
    work->clear();
    QTest::keyClicks(work, longPath);
    dialog.accept();
    EXPECT_EQ(configuration.settings.qwkPath, deep);
    EXPECT_EQ(configuration.settings.repPath, "/mail/out");
    EXPECT_EQ(configuration.settings.workDir, longPath.toStdString());
}

TEST_F(PathDialogTest, CommandsKeepWhatTheRecordHolds)
{
    dialogs.answerDialog([](QDialog& commands) {
        auto* unpack = platform::findControl<QLineEdit>(&commands, 102);
        unpack->clear();
        QTest::keyClicks(unpack, QString(80, 'u'));
        commands.accept();
        return int{QDialog::Accepted};
    });
    PathConfigDialog dialog{configuration, nullptr};
    platform::findControl<QRadioButton>(&dialog, PathConfigDialog::otherRadio)->click();
    EXPECT_EQ(configuration.record.customUnpackCommand(), std::string(63, 'u'));
}

TEST_F(PathDialogTest, OtherKeepsItsCommandsEvenWhenThePathDialogIsCancelled)
{
    configuration.record.setCustomUnpackCommand("Internal");
    dialogs.answerDialog([](QDialog& commands) {
        EXPECT_EQ(commands.windowTitle(), "Archiver Configuration");
        EXPECT_EQ(platform::findControl<QLineEdit>(&commands, 102)->text(), "Internal");
        platform::findControl<QLineEdit>(&commands, 102)->setText("unzip -o %1 -d %2");
        platform::findControl<QLineEdit>(&commands, 103)->setText("zip -j %1 %2");
        commands.accept();
        return int{QDialog::Accepted};
    });
    PathConfigDialog dialog{configuration, nullptr};
    platform::findControl<QRadioButton>(&dialog, PathConfigDialog::otherRadio)->click();
    dialog.reject();

    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(configuration.record.customUnpackCommand(), "unzip -o %1 -d %2");
    EXPECT_EQ(configuration.record.customPackCommand(), "zip -j %1 %2");
    EXPECT_EQ(configuration.record.archiverMode(), 0);
}

TEST_F(FrameTest, PathChangeSavesAndMovesTheWorkDirectory)
{
    configure();
    auto frame = start();
    const std::string mail = home.file("mail");
    platform::makeDirectory(mail);
    dialogs.answerDialog([&](QDialog& dialog) {
        platform::findControl<QLineEdit>(&dialog, PathConfigDialog::workPathEdit)
            ->setText(QString::fromStdString(mail + "/"));
        dialog.accept();
        return int{QDialog::Accepted};
    });
    frame->commands().dispatch(command::PathConfiguration);

    EXPECT_EQ(falvor::Settings::load(home.file("FALVOR.INI")).workDir, mail + "/");
    EXPECT_EQ(frame->session().settings().workDirectory, mail + "/Work");
    EXPECT_TRUE(std::filesystem::is_directory(mail + "/Work"));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(FrameTest, OpenPacketKeepsItsWorkDirectoryUntilClosed)
{
    configure();
    auto frame = start();
    openSample(*frame);
    const std::string mail = home.file("mail");
    platform::makeDirectory(mail);
    dialogs.answerDialog([&](QDialog& dialog) {
        platform::findControl<QLineEdit>(&dialog, PathConfigDialog::workPathEdit)->setText(QString::fromStdString(mail));
        dialog.accept();
        return int{QDialog::Accepted};
    });
    frame->commands().dispatch(command::PathConfiguration);
    EXPECT_EQ(frame->session().settings().workDirectory, home.file("Work"));

    dialogs.answer(platform::Answer::Yes);
    frame->commands().dispatch(command::ClosePacket);
    // The old work directory was emptied, the new one is in use.
    EXPECT_FALSE(platform::fileExists(home.file("Work/CONTROL.DAT")));
    EXPECT_EQ(frame->session().settings().workDirectory, mail + "/Work");
    EXPECT_TRUE(std::filesystem::is_directory(mail + "/Work"));
}

// Packet and reply paths changed while a packet is open take effect as
// soon as that packet has closed, whatever closed it; its own reply packet
// still goes where it was opened.
class NewPathsTest : public FrameTest {
protected:
    void changePacketPaths(falvor::MainFrame& frame)
    {
        oldQwk = frame.session().settings().packetDirectory;
        oldRep = frame.session().settings().replyDirectory;
        platform::makeDirectory(newQwk);
        platform::makeDirectory(newRep);
        dialogs.answerDialog([&](QDialog& dialog) {
            platform::findControl<QLineEdit>(&dialog, PathConfigDialog::qwkPathEdit)
                ->setText(QString::fromStdString(newQwk));
            platform::findControl<QLineEdit>(&dialog, PathConfigDialog::repPathEdit)
                ->setText(QString::fromStdString(newRep));
            dialog.accept();
            return int{QDialog::Accepted};
        });
        frame.commands().dispatch(command::PathConfiguration);
        EXPECT_EQ(frame.session().settings().packetDirectory, oldQwk) << "the open packet keeps its paths";
    }

    void expectNewPaths(falvor::MainFrame& frame)
    {
        const falvor::SessionSettings& now = frame.session().settings();
        EXPECT_EQ(now.packetDirectory, frame.configuration().settings.packetDirectory());
        EXPECT_EQ(now.replyDirectory, frame.configuration().settings.replyDirectory());
        EXPECT_NE(now.packetDirectory, oldQwk);
        EXPECT_NE(now.replyDirectory, oldRep);
    }

    std::string newQwk = home.file("newqwk");
    std::string newRep = home.file("newrep");
    std::string oldQwk, oldRep;
};

TEST_F(NewPathsTest, OpeningAnotherPacketListsTheNewPacketDirectory)
{
    configure();
    auto frame = start();
    openSample(*frame);
    changePacketPaths(*frame);

    const std::string other = makeSamplePacket(newQwk + "/OTHER.QWK");
    dialogs.answer(platform::Answer::Yes); // close the open packet
    dialogs.answerFile(QString::fromStdString(other));
    frame->commands().dispatch(command::OpenPacket);

    ASSERT_EQ(chosenFrom.size(), 2u);
    EXPECT_EQ(chosenFrom[1], frame->configuration().settings.packetDirectory());
    expectNewPaths(*frame);
    EXPECT_TRUE(frame->session().isOpen());
}

TEST_F(NewPathsTest, ClosingTheConferenceListAppliesTheNewPaths)
{
    configure();
    auto frame = start();
    openSample(*frame);
    changePacketPaths(*frame);

    QWidget* list = platform::findMdiChild(frame->mdiArea(), QString::fromLatin1(falvor::ConferenceWindow::windowClass));
    ASSERT_NE(list, nullptr);
    dialogs.answer(platform::Answer::Yes); // "Close this packet, are you sure?"
    list->parentWidget()->close();

    EXPECT_FALSE(frame->session().isOpen());
    expectNewPaths(*frame);
}

TEST_F(NewPathsTest, CloseAllAppliesTheNewPaths)
{
    configure();
    auto frame = start();
    openSample(*frame);
    changePacketPaths(*frame);

    dialogs.answer(platform::Answer::Yes);
    frame->commands().dispatch(command::CloseAll);

    EXPECT_FALSE(frame->session().isOpen());
    expectNewPaths(*frame);
}

TEST_F(FrameTest, PathDialogWithoutAConfigurationEndsTheProgram)
{
    configure();
    auto frame = start();
    platform::removeFile(home.file("Falvor.Cfg"));
    dialogs.answerDialog(QDialog::Rejected);
    frame->commands().dispatch(command::PathConfiguration);

    EXPECT_EQ(dialogs.shown().back().text, "Please re-start the Falvor Reader when you are ready to configure it...");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(platform::fileExists(home.file("Falvor.Cfg")));
}

TEST_F(FrameTest, PrinterSetupAboutAndAttachments)
{
    configure();
    auto frame = start();
    dialogs.answerDialog([&](QDialog& setup) {
        EXPECT_EQ(setup.windowTitle(), "Select Printer");
        // Choosing only: nothing to print, no pages, no output file.
        QStringList buttons;
        for (const QAbstractButton* button : setup.findChildren<QAbstractButton*>())
            buttons << button->text().remove('&');
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Cancel", "OK", "Setup..."}));
        EXPECT_TRUE(setup.findChildren<QLineEdit*>().isEmpty());
        EXPECT_TRUE(setup.findChildren<QSpinBox*>().isEmpty());
        for (QAbstractButton* button : setup.findChildren<QAbstractButton*>()) {
            if (button->text() == "&Setup...")
                button->click();
        }
        setup.accept();
        return int{QDialog::Accepted};
    });
    dialogs.answerDialog([](QDialog& options) {
        EXPECT_NE(qobject_cast<QPageSetupDialog*>(&options), nullptr);
        return int{QDialog::Rejected};
    });
    frame->commands().dispatch(command::PrinterSetup);
    dialogs.answerDialog(QDialog::Accepted);
    frame->commands().dispatch(command::About);
    frame->commands().setEnabled(command::FileAttachments, true);
    dialogs.answer(platform::Answer::Ok);
    frame->commands().dispatch(command::FileAttachments);

    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Select Printer");
    EXPECT_EQ(dialogs.shown()[2].caption, "About");
    EXPECT_EQ(dialogs.shown()[3].text, "There are no file attachments in this packet.");
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
} // namespace frame_testing

namespace frame_testing {
namespace {

using falvor::UserOptionsDialog;

class UserOptionsTest : public WithQtApp, public testing::Test {
protected:
    testing_support::TempHome home;
    falvor::Configuration configuration;
};

TEST_F(UserOptionsTest, ColourListsFollowHighlightingAndAreSavedEvenWhenGrey)
{
    configuration.settings.readColorized = true;
    configuration.record.setQuoteColour(falvor::RgbColour::fromRgb(1, 2, 3)); // not one of the sixteen
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};

    auto* quote = platform::findControl<QComboBox>(&dialog, UserOptionsDialog::quoteColourList);
    ASSERT_EQ(quote->count(), 17);
    EXPECT_EQ(quote->currentIndex(), 16);
    auto* background = platform::findControl<QComboBox>(&dialog, UserOptionsDialog::backgroundColourList);
    EXPECT_EQ(background->count(), 16); // white is in the table
    background->setCurrentIndex(1);     // black

    platform::findControl<QCheckBox>(&dialog, UserOptionsDialog::colourHighlightingCheck)->click();
    for (int id : {116, 117, 120, 121, 122, 123})
        EXPECT_FALSE(platform::findControl(&dialog, id)->isEnabled()) << id;
    dialog.accept();

    EXPECT_FALSE(configuration.settings.readColorized);
    EXPECT_EQ(configuration.record.quoteColour(), falvor::RgbColour::fromRgb(1, 2, 3));
    EXPECT_EQ(configuration.record.backgroundColour(), falvor::RgbColour::fromRgb(0, 0, 0));
}

TEST_F(UserOptionsTest, ChecksStampAndDaysGoBackOnOk)
{
    configuration.settings.beepOnPersonal = true;
    configuration.settings.daysToKeepQwk = 7;
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    EXPECT_EQ(platform::findControl<QLineEdit>(&dialog, UserOptionsDialog::daysEdit)->text(), "7");

    platform::findControl<QCheckBox>(&dialog, 111)->setChecked(false); // Beep on Personal
    platform::findControl<QCheckBox>(&dialog, 127)->setChecked(false); // Auto Ren QWK
    platform::findControl<QLineEdit>(&dialog, UserOptionsDialog::daysEdit)->setText("abc");
    platform::findControl<QPlainTextEdit>(&dialog, UserOptionsDialog::rubberStampEdit)->setPlainText("Sent from the lighthouse");
    dialog.accept();

    EXPECT_FALSE(configuration.settings.beepOnPersonal);
    EXPECT_FALSE(configuration.settings.renameQwk);
    EXPECT_EQ(configuration.settings.daysToKeepQwk, 0);
    EXPECT_EQ(configuration.record.rubberStampText(), "Sent from the lighthouse");
}

TEST_F(UserOptionsTest, DaysToKeepIsTheWholeNumberOrKeepForEver)
{
    struct Case { const char* typed; std::int32_t days; };
    const Case cases[] = {
        {"10", 10}, {" 10 ", 10}, {"0", 0}, {"", 0},
        {"10abc", 0}, {"1 0", 0}, {"10.5", 0}, {"abc", 0},     // typos keep packets for ever
        {"9999999999999999999", 2147483647},                    // the longest the edit takes
    };
    for (const auto& c : cases) {
        configuration.settings.daysToKeepQwk = 7;
        UserOptionsDialog dialog{configuration, QFont{}, nullptr};
        platform::findControl<QLineEdit>(&dialog, UserOptionsDialog::daysEdit)->setText(c.typed);
        dialog.accept();
        EXPECT_EQ(configuration.settings.daysToKeepQwk, c.days) << c.typed;
    }
}

TEST_F(UserOptionsTest, RubberStampKeepsItsStoredLineEnds)
{
    configuration.record.setRubberStampText("Line one\r\nLine two");
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    auto* stamp = platform::findControl<QPlainTextEdit>(&dialog, UserOptionsDialog::rubberStampEdit);
    EXPECT_EQ(stamp->toPlainText(), "Line one\nLine two");
    dialog.accept();
    EXPECT_EQ(configuration.record.rubberStampText(), "Line one\r\nLine two");
}

TEST_F(UserOptionsTest, CancelChangesNothing)
{
    const falvor::Settings before = configuration.settings;
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    platform::findControl<QCheckBox>(&dialog, 105)->click();
    dialog.reject();
    EXPECT_EQ(configuration.settings, before);
}

} // namespace
} // namespace frame_testing
