#include "falvor/speller/editor_speller_host.h"
#include "falvor/speller/speller_dialog.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/speller/speller_fixtures.h"
#include "tests/support/temp_home.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace falvor;
using platform::MessageIcon;
using platform::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Presses a button of the dialog as the user would; the dialog ends with it.
ScriptedDialogs::DialogScript press(WordAction action, QString typed = {})
{
    return [action, typed](QDialog& dialog) {
        if (!typed.isNull())
            platform::findControl<QLineEdit>(&dialog, 104)->setText(typed);
        QTest::mouseClick(platform::findControl<QPushButton>(&dialog, static_cast<int>(action)), Qt::LeftButton);
        return dialog.result();
    };
}

class EditorSpellCheckTest : public testing::Test, public WithQtApp {
protected:
    SpellCheckOutcome check() { return spellCheckEditor(editor_, dir_.path(), {"JD>", "JD>"}); }

    TempDir dir_;
    std::string dictionary_ = speller_testing::writeFixtureDictionary(dir_.path());
    QPlainTextEdit editor_;
    ScriptedDialogs dialogs_;
};

} // namespace

TEST_F(EditorSpellCheckTest, TheDialogShowsTheWordAndItsSuggestions)
{
    editor_.setPlainText(QStringLiteral("JD> Teh quoted\nthe Walx is not quoted"));
    QStringList seen;
    dialogs_.answerDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Spell Check");
        EXPECT_EQ(platform::findControl<QLabel>(&dialog, 120)->text(), "Walx");
        EXPECT_EQ(platform::findControl<QLineEdit>(&dialog, 104)->text(), "Walx");
        for (const auto& [id, text] : {std::pair{1, "&Skip"}, {106, "S&kip All"}, {105, "&Replace"},
                                       {108, "&Add to Dictionary"}, {3, "Cancel && Save Re&p"}, {2, "&Cancel"}})
            EXPECT_EQ(platform::findControl<QPushButton>(&dialog, id)->text(), text);
        EXPECT_TRUE(platform::findControl<QPushButton>(&dialog, 1)->isDefault());
        seen << editor_.textCursor().selectedText();
        return press(WordAction::Skip)(dialog);
    });
    dialogs_.answer(platform::Answer::Ok);
    EXPECT_EQ(check(), SpellCheckOutcome::Done);
    EXPECT_EQ(seen, QStringList{"Walx"}) << "the word is selected in the editor";
    ASSERT_EQ(dialogs_.shown().size(), 2u);
    EXPECT_EQ(dialogs_.shown()[1].caption, "Spell Check");
    EXPECT_EQ(dialogs_.shown()[1].text, "Spell check is done.");
    EXPECT_EQ(dialogs_.shown()[1].icon, MessageIcon::Information);
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(EditorSpellCheckTest, PickingASuggestionReplacesTheWordWithItsCase)
{
    editor_.setPlainText(QStringLiteral("The Walx too\nand a dgo"));
    dialogs_.answerDialog([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        EXPECT_EQ(list->count(), 1);
        QLineEdit* edit = platform::findControl<QLineEdit>(&dialog, 104);
        QTest::keyClick(edit, Qt::Key_Down); // walks the list as a simple combo box does
        EXPECT_EQ(edit->text(), "walk");
        return press(WordAction::Replace)(dialog);
    });
    dialogs_.answerDialog(press(WordAction::Replace, QStringLiteral("dog")));
    dialogs_.answer(platform::Answer::Ok);
    EXPECT_EQ(check(), SpellCheckOutcome::Done);
    EXPECT_EQ(editor_.toPlainText(), "The Walk too\nand a dog");
}

TEST_F(EditorSpellCheckTest, EscapeIsCancelAndNothingChanges)
{
    editor_.setPlainText(QStringLiteral("teh dgo"));
    dialogs_.answerDialog([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    dialogs_.answer(platform::Answer::Ok);
    EXPECT_EQ(check(), SpellCheckOutcome::Cancelled);
    EXPECT_EQ(editor_.toPlainText(), "teh dgo");
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(EditorSpellCheckTest, CancelAndSaveLetsTheSaveGoOn)
{
    editor_.setPlainText(QStringLiteral("teh dgo"));
    dialogs_.answerDialog(press(WordAction::CancelAndSave));
    dialogs_.answer(platform::Answer::Ok);
    EXPECT_TRUE(saveMayGoOn(check()));
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(EditorSpellCheckTest, AddedWordsAreWrittenToThePersonalList)
{
    editor_.setPlainText(QStringLiteral("Falvor and falvor"));
    dialogs_.answerDialog(press(WordAction::Add));
    dialogs_.answer(platform::Answer::Ok);
    check();
    EXPECT_EQ(testing_support::readFile(dir_.file("ORVDICT.PER")), std::string("\x06\x00" "Falvor", 8));
    EXPECT_TRUE(dialogs_.allAnswered()) << "the second falvor is not asked about";
}

TEST_F(EditorSpellCheckTest, PositionsCountCharactersOutsideCodePage437AsOne)
{
    editor_.setPlainText(QString::fromUtf8("the \xF0\x9F\x98\x80 \xE2\x82\xAC dgo"));
    dialogs_.answerDialog(press(WordAction::Replace, QStringLiteral("dog")));
    dialogs_.answer(platform::Answer::Ok);
    check();
    EXPECT_EQ(editor_.toPlainText(), QString::fromUtf8("the \xF0\x9F\x98\x80 \xE2\x82\xAC dog"));
}

TEST_F(EditorSpellCheckTest, AMissingDictionaryIsAnError)
{
    std::filesystem::remove(dictionary_);
    editor_.setPlainText(QStringLiteral("teh"));
    dialogs_.answer(platform::Answer::Ok);
    EXPECT_EQ(check(), SpellCheckOutcome::NoDictionary);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].caption, "Error");
    EXPECT_EQ(dialogs_.shown()[0].text, "There was an error loading the dictionary.");
    EXPECT_EQ(dialogs_.shown()[0].icon, MessageIcon::Stop);
}
