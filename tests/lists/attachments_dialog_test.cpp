#include "falvor/lists/attachments_dialog.h"

#include "platform/base/files.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using falvor::AttachmentsDialog;
using platform::ScriptedDialogs;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

QListWidget* listOf(const AttachmentsDialog& dialog, int id)
{
    return platform::findControl<QListWidget>(&dialog, id);
}

QStringList linesOf(const AttachmentsDialog& dialog, int id)
{
    QStringList lines;
    for (int row = 0; row < listOf(dialog, id)->count(); ++row)
        lines << listOf(dialog, id)->item(row)->text();
    return lines;
}

constexpr int okButton = 1;

void click(AttachmentsDialog& dialog, int id)
{
    platform::findControl<QPushButton>(&dialog, id)->click();
}

struct AttachmentsWindow : WithQtApp, testing::Test {
    TempDir work;
    TempDir program;
    ScriptedDialogs dialogs;
    std::vector<falvor::Attachment> attachments{
        {1, 3, "ATT1.DAT", "ZULU.TXT"},
        {2, 3, "ATT2.DAT", "ALPHA.TXT"},
        {3, 3, "ATT3.DAT", "MIKE.TXT"},
    };

    AttachmentsWindow()
    {
        writeFile(work.file("ATT1.DAT"), "zulu");
        writeFile(work.file("ATT2.DAT"), "alpha");
        writeFile(work.file("ATT3.DAT"), "mike");
    }
};

TEST_F(AttachmentsWindow, AddMovesEverySelectedLineAndOkCopiesThem)
{
    AttachmentsDialog dialog{nullptr, work.path(), attachments, program.path()};
    EXPECT_EQ(dialog.windowTitle(), "File Attachments");
    EXPECT_EQ(linesOf(dialog, AttachmentsDialog::packetList), (QStringList{"ALPHA.TXT", "MIKE.TXT", "ZULU.TXT"}));
    EXPECT_EQ(platform::findControl<QLineEdit>(&dialog, AttachmentsDialog::targetEdit)->text(),
              QString::fromStdString(program.path()));

    listOf(dialog, AttachmentsDialog::packetList)->selectAll();
    click(dialog, AttachmentsDialog::addButton);
    EXPECT_TRUE(linesOf(dialog, AttachmentsDialog::packetList).isEmpty());
    EXPECT_EQ(linesOf(dialog, AttachmentsDialog::copyList), (QStringList{"ALPHA.TXT", "MIKE.TXT", "ZULU.TXT"}));

    dialogs.answer(platform::Answer::Ok);
    click(dialog, okButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Copy Files");
    EXPECT_EQ(dialogs.shown()[0].text, "Files successfully copied!");
    EXPECT_EQ(readFile(program.file("ZULU.TXT")), "zulu");
    EXPECT_EQ(readFile(program.file("ALPHA.TXT")), "alpha");
    EXPECT_EQ(readFile(program.file("MIKE.TXT")), "mike");
}

TEST_F(AttachmentsWindow, DoubleClickMovesOneLineEachWay)
{
    AttachmentsDialog dialog{nullptr, work.path(), attachments, program.path()};
    auto* inPacket = listOf(dialog, AttachmentsDialog::packetList);
    emit inPacket->itemDoubleClicked(inPacket->item(1));
    EXPECT_EQ(linesOf(dialog, AttachmentsDialog::copyList), (QStringList{"MIKE.TXT"}));
    auto* toCopy = listOf(dialog, AttachmentsDialog::copyList);
    emit toCopy->itemDoubleClicked(toCopy->item(0));
    EXPECT_TRUE(linesOf(dialog, AttachmentsDialog::copyList).isEmpty());
    EXPECT_EQ(linesOf(dialog, AttachmentsDialog::packetList).size(), 3);
}

TEST_F(AttachmentsWindow, FailuresKeepTheDialogOpen)
{
    AttachmentsDialog dialog{nullptr, work.path(), attachments, program.path()};
    dialogs.answer(platform::Answer::Ok);
    click(dialog, okButton);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "You haven't selected any files to copy!");
    EXPECT_EQ(dialogs.shown()[0].caption, "Error");

    writeFile(program.file("ALPHA.TXT"), "mine");
    listOf(dialog, AttachmentsDialog::packetList)->item(0)->setSelected(true);
    click(dialog, AttachmentsDialog::addButton);
    dialogs.answer(platform::Answer::Ok);
    click(dialog, okButton);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].caption, "Error");
    EXPECT_TRUE(dialogs.shown()[1].text.contains("ALPHA.TXT"));
    EXPECT_EQ(readFile(program.file("ALPHA.TXT")), "mine");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
