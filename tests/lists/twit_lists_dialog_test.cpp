#include "falvor/lists/twit_lists_dialog.h"

#include "falvor/lists/add_skip_dialog.h"
#include "platform/base/files.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using falvor::TwitListsDialog;
using platform::ScriptedDialogs;
using testing_support::readFile;
using testing_support::writeFile;

QStringList linesOf(const TwitListsDialog& dialog, int id)
{
    QStringList lines;
    auto* list = platform::findControl<QListWidget>(&dialog, id);
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

void click(TwitListsDialog& dialog, int id)
{
    platform::findControl<QPushButton>(&dialog, id)->click();
}

ScriptedDialogs::DialogScript typing(QString text)
{
    return [text](QDialog& input) {
        platform::findControl<QLineEdit>(&input, falvor::AddSkipDialog::kEntry)->setText(text);
        return int{QDialog::Accepted};
    };
}

struct TwitDialog : WithQtApp, testing::Test {
    testing_support::TempDir program;
    ScriptedDialogs dialogs;

    TwitDialog()
    {
        writeFile(program.file("SkipTo.Orv"), "first\r\nsecond\r\n");
        writeFile(program.file("SkipFrom.Orv"), "carol\r\n");
    }
};

TEST_F(TwitDialog, AddPutsTheEntryAtTheTopAndOkSavesInListOrder)
{
    TwitListsDialog dialog{nullptr, program.path()};
    EXPECT_EQ(dialog.windowTitle(), "Twit Lists");
    EXPECT_EQ(linesOf(dialog, TwitListsDialog::kToList), (QStringList{"first", "second"}));
    EXPECT_TRUE(linesOf(dialog, TwitListsDialog::kSubjectList).isEmpty());

    dialogs.answerDialog(typing("bob"));
    click(dialog, TwitListsDialog::kToAdd);
    dialogs.answerDialog(typing("Cheap stuff"));
    click(dialog, TwitListsDialog::kSubjectAdd);
    dialogs.answerDialog(QDialog::Rejected);
    click(dialog, TwitListsDialog::kFromAdd);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Add Skip To");
    EXPECT_EQ(dialogs.shown()[1].caption, "Add Subject Skip");
    EXPECT_EQ(dialogs.shown()[2].caption, "Add Skip From");

    click(dialog, TwitListsDialog::kOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(program.file("SkipTo.Orv")), "bob\r\nfirst\r\nsecond\r\n");
    EXPECT_EQ(readFile(program.file("SkipFrom.Orv")), "carol\r\n");
    EXPECT_EQ(readFile(program.file("SkipSubj.Orv")), "Cheap stuff\r\n");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TwitDialog, TheEntryFieldTakesTwentySixCharacters)
{
    falvor::AddSkipDialog input{nullptr, "Add Skip To", "Name"};
    EXPECT_EQ(platform::findControl<QLineEdit>(&input, falvor::AddSkipDialog::kEntry)->maxLength(), 26);
}

TEST_F(TwitDialog, DeleteNeedsASelectionAndAnEmptiedListLosesItsFile)
{
    TwitListsDialog dialog{nullptr, program.path()};
    click(dialog, TwitListsDialog::kFromDelete);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Nothing marked to delete");
    EXPECT_EQ(dialogs.shown()[0].caption, "Error");
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MessageIcon::Information);

    auto* froms = platform::findControl<QListWidget>(&dialog, TwitListsDialog::kFromList);
    froms->setCurrentRow(0);
    click(dialog, TwitListsDialog::kFromDelete);
    EXPECT_EQ(froms->count(), 0);
    click(dialog, TwitListsDialog::kOk);
    EXPECT_FALSE(platform::fileExists(program.file("SkipFrom.Orv")));
    EXPECT_TRUE(platform::fileExists(program.file("SkipTo.Orv")));
}

TEST_F(TwitDialog, CancelLeavesTheFiles)
{
    TwitListsDialog dialog{nullptr, program.path()};
    auto* tos = platform::findControl<QListWidget>(&dialog, TwitListsDialog::kToList);
    tos->setCurrentRow(1);
    click(dialog, TwitListsDialog::kToDelete);
    dialog.reject();
    EXPECT_EQ(readFile(program.file("SkipTo.Orv")), "first\r\nsecond\r\n");
}

} // namespace
