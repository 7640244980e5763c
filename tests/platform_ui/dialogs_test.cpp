#include "platform/ui/control_ids.h"
#include "platform/ui/scripted_dialogs.h"
#include "qt_app.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Kind = ScriptedDialogs::Kind;

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown)
{
    qtApp();
    ScriptedDialogs dialogs;
    EXPECT_EQ(&userDialogs(), &dialogs);
    dialogs.answer(Answer::Yes);
    dialogs.answerFile(QStringLiteral("/tmp/out.txt"));
    dialogs.answer(Answer::No);

    EXPECT_EQ(messageBox(nullptr, "Close mail packet, are you sure?", "Close Mail Packet", MessageIcon::Question,
                         MessageButtons::YesNo),
              Answer::Yes);
    EXPECT_EQ(userDialogs().saveFileName(nullptr, {"Export", {}, "MSG.TXT", {"Text Files (*.txt)"}, "txt"}),
              QStringLiteral("/tmp/out.txt"));
    EXPECT_EQ(messageBox(nullptr, "Cancel the current message?", "Reply", MessageIcon::Question, MessageButtons::YesNo),
              Answer::No);
    beep();
    beep();

    ASSERT_EQ(dialogs.shown().size(), 3u);
    const auto& first = dialogs.shown()[0];
    EXPECT_EQ(first.kind, Kind::MessageBox);
    EXPECT_EQ(first.caption, "Close Mail Packet");
    EXPECT_EQ(first.text, "Close mail packet, are you sure?");
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[1].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.shown()[1].text, "MSG.TXT");
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST(ScriptedDialogs, UnscriptedQuestionsGetTheCautiousAnswerAndAreCounted)
{
    qtApp();
    ScriptedDialogs dialogs;
    dialogs.answerPrint(true);

    // The head of the script is a print answer, not a message box answer.
    EXPECT_EQ(messageBox(nullptr, "t", "c", MessageIcon::Question, MessageButtons::YesNo), Answer::No);
    EXPECT_EQ(messageBox(nullptr, "t", "c", MessageIcon::Stop), Answer::Ok);
    EXPECT_EQ(messageBox(nullptr, "t", "c", MessageIcon::Question, MessageButtons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(userDialogs().openFileName(nullptr, {}), std::nullopt);
    EXPECT_EQ(userDialogs().chooseFont(nullptr, QFont{}, true), std::nullopt);
    EXPECT_EQ(dialogs.unexpected(), 5);

    QPrinter printer;
    EXPECT_TRUE(userDialogs().printDialog(nullptr, printer));
    EXPECT_FALSE(userDialogs().printDialog(nullptr, printer));
    EXPECT_EQ(dialogs.unexpected(), 6);
    EXPECT_FALSE(dialogs.allAnswered());
}

TEST(ScriptedDialogs, ModalDialogIsScriptedNotShown)
{
    qtApp();
    ScriptedDialogs dialogs;
    QDialog dialog;
    dialog.setWindowTitle("Add a Folder");
    auto* name = new QLineEdit{&dialog};
    setControlId(name, 102);

    dialogs.answerDialog([](QDialog& shown) {
        EXPECT_FALSE(shown.isVisible());
        findControl<QLineEdit>(&shown, 102)->setText("Keepers");
        return int{QDialog::Accepted};
    });
    dialogs.answerDialog(QDialog::Rejected);

    EXPECT_EQ(execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(name->text(), "Keepers");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(execDialog(dialog), QDialog::Rejected); // unscripted

    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Dialog);
    EXPECT_EQ(dialogs.shown()[0].caption, "Add a Folder");
    EXPECT_EQ(dialogs.shown()[0].text, "QDialog");
    EXPECT_EQ(dialogs.unexpected(), 1);
}

TEST(ScriptedDialogs, RemovingTheDoubleRestoresTheRealDialogs)
{
    UserDialogs* real = &userDialogs();
    {
        ScriptedDialogs dialogs;
        EXPECT_NE(&userDialogs(), real);
    }
    EXPECT_EQ(&userDialogs(), real);
}

} // namespace
