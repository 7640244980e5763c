/*
 * Drives the packet file manager dialog through scripted user input and checks what it lists,
 * opens, deletes and renames on disk. The fixture writes a BBSID.ORV of board names into a program
 * folder and two stamped packets into a packet folder. `run` queues a script for the dialog
 * itself, then any answers for the questions it asks, and then calls `runPacketFileManager`, which
 * returns the chosen path or nothing. The recorded dialogs list the file manager first and then
 * each message box in the order shown, so message checks start at index 1.
 */
#include "falvor/dialogs/packet_file_manager.h"
#include "falvor/config/configuration.h"
#include "platform/base/files.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

using namespace falvor;
using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::ScriptedDialogs;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::TempHome;
using testing_support::writeFile;

namespace {

QListWidget* packetList(QDialog& dialog)
{
    // The packet list is the control with id 102; every line-reading helper goes through it.
    return platform::findControl<QListWidget>(&dialog, 102);
}

void click(QDialog& dialog, int id)
{
    auto* button = platform::findControl<QAbstractButton>(&dialog, id);
    // An ASSERT in a void helper returns only from this helper, so the test goes on after a
    // missing control but is marked failed.
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects the line of `fileName` as a user would, with a click.
void selectPacket(QDialog& dialog, const QString& fileName)
{
    // Lines are matched by substring because each line holds date, board, name, time and size, not
    // the bare file name.
    QListWidget* list = packetList(dialog);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().contains(fileName)) {
            // Scrolling first makes the item's rectangle visible, so the click at its centre lands
            // on that line and not on another or outside the viewport.
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    }
    // A non-fatal failure: the script goes on so the dialog can still be closed by its later
    // steps.
    ADD_FAILURE() << "no line for " << fileName.toStdString();
}

// A double click as the user gives it: the first click marks the line the
// double click then acts on.
void doubleClick(QListWidget* list, QListWidgetItem* item)
{
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList lines(QDialog& dialog)
{
    // Collects the displayed text of every row in list order, for whole-list comparisons.
    QStringList texts;
    for (int row = 0; row < packetList(dialog)->count(); ++row)
        texts << packetList(dialog)->item(row)->text();
    return texts;
}

class FileManager : public testing::Test, public WithQtApp {
protected:
    FileManager()
    {
        // Board names are read from BBSID.ORV in the program folder; opened packets keep their
        // names unless a test turns renaming on; and 0 days to keep is the value with which
        // `readPackets` deletes no packet.
        configuration.settings.orvDir = program.path();
        configuration.settings.renameQwk = false;
        configuration.settings.daysToKeepQwk = 0;
        // Each BBSID.ORV line pairs a packet's base name with its board name, separated by spaces
        // and ended by CRLF.
        writeFile(program.file("BBSID.ORV"), "LHOUSE   Lighthouse BBS\r\nALPHA    Alpha Centauri\r\n");
        // 52,300 bytes are shown as 51K (52,300 / 1024 = 51.07, rounded down), and the 5-byte
        // ALPHA.QWB as 0K.
        packet("LHOUSE.QWK", {2026, 3, 7, 9, 5, 4}, std::string(52'300, 'x'));
        packet("ALPHA.QWB", {2025, 11, 20, 18, 30, 0}, "alpha");
    }

    std::string packet(const std::string& name, LocalDateTime when, const std::string& bytes = "packet")
    {
        const std::string path = packets.file(name);
        writeFile(path, bytes);
        // Builds a local calendar time for the stamp; tm_year counts from 1900 and tm_mon from 0,
        // so 2026-03-07 becomes year 126, month 2, day 7.
        std::tm parts{};
        parts.tm_year = when.year - 1900;
        parts.tm_mon = when.month - 1;
        parts.tm_mday = when.day;
        parts.tm_hour = when.hour;
        parts.tm_min = when.minute;
        parts.tm_sec = when.second;
        // -1 lets mktime decide whether daylight saving applies, so the displayed local time
        // matches the given hour exactly.
        parts.tm_isdst = -1;
        EXPECT_TRUE(platform::setFileStamp(path, std::mktime(&parts)));
        return path;
    }

    // Runs the file manager with `script` acting on it while it is up;
    // `answers` scripts the questions it asks meanwhile.
    std::optional<std::string> run(std::function<void(QDialog&)> script, std::function<void()> answers = {})
    {
        // The script is captured by value because it runs later, inside `runPacketFileManager`,
        // when the dialog is shown; its result is whatever a button in the script left.
        dialogs.answerDialog([script](QDialog& dialog) {
            dialog.show();
            script(dialog);
            return dialog.result();
        });
        // Answers are queued after the dialog script because the file manager is the first dialog
        // shown and the questions come while it is up.
        if (answers)
            answers();
        return runPacketFileManager(nullptr, configuration, packets.path());
    }

    // Members are built in declaration order, so `home` exists before `configuration` takes its
    // INI path from it.
    TempHome home;
    TempDir program;
    TempDir packets;
    Configuration configuration{home.file("FALVOR.INI")};
    ScriptedDialogs dialogs;
};

TEST_F(FileManager, ListsPacketsInDateOrderAndOpensTheSelectedOne)
{
    const auto chosen = run([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "File Open");
        EXPECT_EQ(platform::findControl<QLabel>(&dialog, 121)->text().toStdString(), packets.path());
        EXPECT_TRUE(platform::findControl<QRadioButton>(&dialog, 105)->isChecked());
        // Date order lists the newest packet first; dates read month\day\year, and names and sizes
        // are padded into fixed columns.
        EXPECT_EQ(lines(dialog), (QStringList{
                                     "03\\07\\2026 Lighthouse BBS           LHOUSE.QWK   09:05:04   51K",
                                     "11\\20\\2025 Alpha Centauri           ALPHA.QWB    18:30:00    0K",
                                 }));
        selectPacket(dialog, "ALPHA.QWB");
        // Control 1 opens the marked line; no renaming happens because `renameQwk` is off.
        click(dialog, 1);
    });
    EXPECT_EQ(chosen, packets.file("ALPHA.QWB"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FileManager, DoubleClickOpensAndAutoRenamesAFreshQwk)
{
    configuration.settings.renameQwk = true;
    // LHOUSE.QWA is taken, so the first free name for the fresh LHOUSE.QWK is LHOUSE.QWB.
    packet("LHOUSE.QWA", {2026, 3, 1, 0, 0, 0});
    const auto chosen = run([&](QDialog& dialog) {
        QListWidget* list = packetList(dialog);
        const auto rows = list->findItems("LHOUSE.QWK", Qt::MatchContains);
        ASSERT_EQ(rows.size(), 1);
        doubleClick(list, rows.front());
    });
    EXPECT_EQ(chosen, packets.file("LHOUSE.QWB"));
    EXPECT_FALSE(platform::fileExists(packets.file("LHOUSE.QWK")));
    EXPECT_TRUE(platform::fileExists(packets.file("LHOUSE.QWA")));
}

TEST_F(FileManager, FailedAutoRenameIsToldAndOpensTheOldName)
{
    configuration.settings.renameQwk = true;
    // Takes every letter from QWA to QWZ except the packet's own K, leaving no free name for the
    // rename.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter != 'K')
            packet(std::string{"LHOUSE.QW"} + letter, {2026, 1, 1, 0, 0, 0}, "older");
    }
    const auto chosen = run(
        [&](QDialog& dialog) {
            selectPacket(dialog, "LHOUSE.QWK");
            click(dialog, 1);
        },
        [&] { dialogs.answer(Answer::Ok); });
    EXPECT_EQ(chosen, packets.file("LHOUSE.QWK"));
    // The failed rename replaced nothing: QWZ still holds its old content.
    EXPECT_EQ(readFile(packets.file("LHOUSE.QWZ")), "older");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Auto renaming of QWK packet was not successful.");
    EXPECT_EQ(dialogs.shown()[1].caption, "Error");
    EXPECT_EQ(dialogs.shown()[1].icon, MessageIcon::Stop);
}

TEST_F(FileManager, NothingMarkedKeepsTheDialogOpenAndCancelGivesNothing)
{
    struct Case {
        int button;
        const char* text;
    };
    // Ids 1, 109 and 108 each complain when no line is marked; control 2 then closes the dialog
    // with no result.
    for (const Case c : {Case{1, "There is nothing marked to open..."}, Case{109, "There is nothing marked to delete..."},
                         Case{108, "There is nothing marked to rename..."}}) {
        // A fresh ScriptedDialogs per case keeps each case's recorded dialogs apart, so index 1 is
        // always that case's error.
        ScriptedDialogs scripted;
        scripted.answerDialog([&](QDialog& dialog) {
            dialog.show();
            click(dialog, c.button);
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, 2);
            return dialog.result();
        });
        scripted.answer(Answer::Ok);
        EXPECT_EQ(runPacketFileManager(nullptr, configuration, packets.path()), std::nullopt);
        ASSERT_EQ(scripted.shown().size(), 2u);
        EXPECT_EQ(scripted.shown()[1].text, c.text);
        EXPECT_EQ(scripted.shown()[1].caption, "Error");
        EXPECT_EQ(scripted.shown()[1].icon, MessageIcon::Stop);
        EXPECT_TRUE(scripted.allAnswered());
    }
    EXPECT_TRUE(platform::fileExists(packets.file("LHOUSE.QWK")));
}

TEST_F(FileManager, DeleteAsksAndDeletesOnlyOnOk)
{
    const auto answers = [&] {
        // The first question is refused, so the file survives; the second is accepted and the file
        // goes.
        dialogs.answer(Answer::Cancel);
        dialogs.answer(Answer::Ok);
    };
    const auto chosen = run([&](QDialog& dialog) {
        selectPacket(dialog, "ALPHA.QWB");
        click(dialog, 109);
        EXPECT_TRUE(platform::fileExists(packets.file("ALPHA.QWB")));
        // The line is marked again before the second delete so the button acts on ALPHA.QWB once
        // more.
        selectPacket(dialog, "ALPHA.QWB");
        click(dialog, 109);
        EXPECT_FALSE(platform::fileExists(packets.file("ALPHA.QWB")));
        // After a delete the list is rebuilt from disk, leaving only LHOUSE.QWK.
        EXPECT_EQ(packetList(dialog)->count(), 1);
        click(dialog, 2);
    }, answers);
    EXPECT_EQ(chosen, std::nullopt);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    const auto& question = dialogs.shown()[1];
    EXPECT_EQ(question.text.toStdString(), "Delete [" + packets.file("ALPHA.QWB") + "], are you sure?");
    EXPECT_EQ(question.caption, "Delete");
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FileManager, RenameOffersTheRenameNameAndTakesWhatIsTyped)
{
    const auto answers = [&] {
        dialogs.answerDialog([&](QDialog& rename) {
            EXPECT_EQ(rename.windowTitle(), "Rename QWK Packet");
            auto* name = platform::findControl<QLineEdit>(&rename, 105);
            // The rename dialog offers the packet's next free auto-rename name, QWA here, as a
            // full path.
            EXPECT_EQ(name->text().toStdString(), packets.file("LHOUSE.QWA"));
            // A relative name is placed in the dialog's current folder, as the later readFile of
            // the packet folder shows.
            name->setText("LHOUSE.QW1");
            return int{QDialog::Accepted};
        });
    };
    run([&](QDialog& dialog) {
        selectPacket(dialog, "LHOUSE.QWK");
        click(dialog, 108);
        EXPECT_EQ(lines(dialog).filter("LHOUSE.QW1").size(), 1);
        click(dialog, 2);
    }, answers);
    EXPECT_EQ(readFile(packets.file("LHOUSE.QW1")), std::string(52'300, 'x'));
    EXPECT_FALSE(platform::fileExists(packets.file("LHOUSE.QWK")));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FileManager, RenameOntoAnotherPacketFailsAndKeepsBoth)
{
    const auto answers = [&] {
        dialogs.answerDialog([&](QDialog& rename) {
            // Naming the other existing packet as the target must fail without touching either
            // file.
            platform::findControl<QLineEdit>(&rename, 105)->setText(QString::fromStdString(packets.file("ALPHA.QWB")));
            return int{QDialog::Accepted};
        });
        dialogs.answer(Answer::Ok);
    };
    run([&](QDialog& dialog) {
        selectPacket(dialog, "LHOUSE.QWK");
        click(dialog, 108);
        click(dialog, 2);
    }, answers);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    // Index 2: after the file manager and the rename dialog comes the error message.
    EXPECT_EQ(dialogs.shown()[2].text, "There was an error renaming your packet");
    EXPECT_EQ(dialogs.shown()[2].icon, MessageIcon::Stop);
    EXPECT_EQ(readFile(packets.file("ALPHA.QWB")), "alpha");
    EXPECT_TRUE(platform::fileExists(packets.file("LHOUSE.QWK")));
}

TEST_F(FileManager, OrderToggleIsKeptInTheConfigurationRecord)
{
    // Option 1 starts the dialog in the other order, whose lines begin with the board name, so
    // ALPHA comes first.
    configuration.record.setFileDialogOption(1);
    run([&](QDialog& dialog) {
        EXPECT_TRUE(platform::findControl<QRadioButton>(&dialog, 106)->isChecked());
        EXPECT_TRUE(lines(dialog).front().startsWith("Alpha Centauri           ALPHA.QWB    11\\20\\2025 18:30:00"));
        click(dialog, 105);
        EXPECT_TRUE(lines(dialog).front().startsWith("03\\07\\2026 Lighthouse BBS"));
        click(dialog, 2);
    });
    // Clicking control 105 stores 0 in the record at once, even though the dialog is then
    // cancelled.
    EXPECT_EQ(configuration.record.fileDialogOption(), 0);

    run([&](QDialog& dialog) {
        click(dialog, 106);
        click(dialog, 2);
    });
    EXPECT_EQ(configuration.record.fileDialogOption(), 1);
}

TEST_F(FileManager, DirectoriesMoveTheListAndThePath)
{
    // The subfolder holds one packet, so entering it shows one line and going back up shows the
    // fixture's two.
    std::filesystem::create_directory(packets.file("older"));
    writeFile(packets.file("older/OLD.QWK"), "old");
    const auto chosen = run([&](QDialog& dialog) {
        auto* directories = platform::findControl<QListWidget>(&dialog, 103);
        const auto enter = [&](const QString& entry) {
            const auto items = directories->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << entry.toStdString();
            doubleClick(directories, items.front());
        };
        // Folders are listed in brackets, with "[..]" standing for the parent.
        enter("[older]");
        EXPECT_EQ(platform::findControl<QLabel>(&dialog, 121)->text().toStdString(), packets.file("older"));
        EXPECT_EQ(packetList(dialog)->count(), 1);
        enter("[..]");
        EXPECT_EQ(packetList(dialog)->count(), 2);
        enter("[older]");
        selectPacket(dialog, "OLD.QWK");
        click(dialog, 1);
    });
    EXPECT_EQ(chosen, packets.file("older/OLD.QWK"));
}

TEST_F(FileManager, EnterOnADirectoryMovesThereWithoutOpening)
{
    std::filesystem::create_directory(packets.file("older"));
    const auto chosen = run([&](QDialog& dialog) {
        auto* directories = platform::findControl<QListWidget>(&dialog, 103);
        const auto items = directories->findItems(QStringLiteral("[older]"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        directories->setCurrentItem(items.front());
        directories->setFocus();
        // Return on a folder line enters it; the dialog stays open, so its result is still 0 until
        // cancel.
        QTest::keyClick(directories, Qt::Key_Return);
        EXPECT_EQ(platform::findControl<QLabel>(&dialog, 121)->text().toStdString(), packets.file("older"));
        EXPECT_EQ(dialog.result(), 0) << "the dialog is still open";
        click(dialog, 2);
    });
    EXPECT_FALSE(chosen);
}

TEST_F(FileManager, NamesThatAreNotUtf8CanBeOpenedDeletedAndRenamed)
{
    // The \xE9 byte is not valid UTF-8 on its own, so the name cannot round-trip through a
    // QString.
    const std::string name = "caf\xE9.QWK";
    enum class Action { Open, Delete, Rename };
    for (Action action : {Action::Open, Action::Delete, Action::Rename}) {
        SCOPED_TRACE(static_cast<int>(action));
        // Rewritten on every pass because the Delete and Rename passes remove the file.
        packet(name, {2026, 3, 1, 0, 0, 0}, "cafe");
        ScriptedDialogs scripted;
        scripted.answerDialog([&](QDialog& dialog) {
            dialog.show();
            // Matched on the readable prefix only, since the display of the other byte is not
            // fixed.
            selectPacket(dialog, "caf");
            const int button = action == Action::Open ? 1 : action == Action::Delete ? 109 : 108;
            click(dialog, button);
            if (action != Action::Open)
                click(dialog, 2);
            return dialog.result();
        });
        if (action == Action::Delete)
            scripted.answer(Answer::Ok);
        if (action == Action::Rename)
            scripted.answerDialog(int{QDialog::Accepted}); // the name offered
        const auto chosen = runPacketFileManager(nullptr, configuration, packets.path());
        EXPECT_TRUE(scripted.allAnswered());
        switch (action) {
        case Action::Open:
            EXPECT_EQ(chosen, packets.file(name));
            break;
        case Action::Delete:
            EXPECT_FALSE(platform::fileExists(packets.file(name)));
            break;
        case Action::Rename:
            EXPECT_FALSE(platform::fileExists(packets.file(name)));
            EXPECT_EQ(readFile(packets.file("caf\xE9.QWA")), "cafe");
            // Removed so the folder holds only the fixture's packets again.
            platform::removeFile(packets.file("caf\xE9.QWA"));
            break;
        }
    }
}

TEST_F(FileManager, NoLineLooksMarkedUntilOneIsSelected)
{
    const auto chosen = run([&](QDialog& dialog) {
        QListWidget* list = packetList(dialog);
        list->setFocus(Qt::TabFocusReason);
        // The focus arriving by keyboard, as Tab brings it.
        QFocusEvent focusIn{QEvent::FocusIn, Qt::TabFocusReason};
        QCoreApplication::sendEvent(list, &focusIn);
        // Focus arriving from the keyboard must not mark a line by itself.
        EXPECT_EQ(list->currentItem(), nullptr);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        // Down marks the first line, the newest packet LHOUSE.QWK, and Return then opens it.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->currentItem(), list->selectedItems().front());
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, packets.file("LHOUSE.QWK"));
}

// Not a check: the picture to look at when the layout changes.
TEST_F(FileManager, RendersToAPicture)
{
    // 200,000 bytes show as 195K; neither this name nor UNKNOWN appears in BBSID.ORV.
    packet("FIDONET.QW1", {2024, 12, 24, 7, 0, 1}, std::string(200'000, 'x'));
    packet("UNKNOWN.QWK", {2026, 2, 2, 2, 2, 2});
    std::filesystem::create_directory(packets.file("archive"));
    const auto renameDialog = [&] {
        dialogs.answerDialog([](QDialog& rename) {
            rename.show();
            EXPECT_TRUE(rename.grab().save(QStringLiteral(FALVOR_BINARY_DIR "/rename_packet.png")));
            // Rejected, so the grab leaves the packet's name unchanged.
            return int{QDialog::Rejected};
        });
    };
    run([&](QDialog& dialog) {
        selectPacket(dialog, "LHOUSE.QWK");
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(FALVOR_BINARY_DIR "/packet_file_manager.png")));
        click(dialog, 108);
        click(dialog, 2);
    }, renameDialog);
}

} // namespace
