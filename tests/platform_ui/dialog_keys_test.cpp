// A dialog's OK and Cancel buttons as the dialog names them, and Alt keys
// kept out of its edits.

#include "platform/ui/alt_key_guard.h"
#include "platform/ui/control_ids.h"
#include "qt_app.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

QString buttonText(const QDialog& dialog, int id)
{
    const auto* button = findControl<QPushButton>(&dialog, id);
    return button != nullptr ? button->text() : QStringLiteral("(none)");
}

TEST(DialogButtons, TextsAreTheDialogsOwn)
{
    qtApp();
    QDialog plain;
    addOkCancelButtons(&plain);
    EXPECT_EQ(buttonText(plain, 1), "OK");
    EXPECT_EQ(buttonText(plain, 2), "Cancel");

    QDialog named;
    addOkCancelButtons(&named, {"&Ok", "&Cancel"});
    EXPECT_EQ(buttonText(named, 1), "&Ok");
    EXPECT_EQ(buttonText(named, 2), "&Cancel");

    QDialog alone;
    QDialogButtonBox* box = addOkButton(&alone);
    EXPECT_EQ(buttonText(alone, 1), "OK");
    EXPECT_EQ(box->buttons().size(), 1);
    findControl<QPushButton>(&alone, 1)->click();
    EXPECT_EQ(alone.result(), QDialog::Accepted);
}

// Every kind of text input, made before the guard and after it: an
// Alt+letter types nothing, a plain letter and Ctrl+Alt (some keyboards'
// way to type a character) still do.
TEST(AltKeyGuard, AltLettersNeverTypeIntoAnEdit)
{
    qtApp();
    QDialog dialog;
    auto* layout = new QVBoxLayout{&dialog};
    auto* line = new QLineEdit{&dialog};
    auto* combo = new QComboBox{&dialog};
    combo->setEditable(true);
    layout->addWidget(line);
    layout->addWidget(combo);
    layout->addWidget(addOkCancelButtons(&dialog));
    auto* later = new QPlainTextEdit{&dialog};
    layout->addWidget(later);
    keepAltKeysOutOfEdits(&dialog); // twice is once

    struct Input {
        QWidget* widget;
        std::function<QString()> text;
    };
    const Input inputs[] = {
        {line, [line] { return line->text(); }},
        {combo, [combo] { return combo->currentText(); }},
        {later, [later] { return later->toPlainText(); }},
    };
    for (const Input& input : inputs) {
        const QString before = input.text();
        QTest::keyClick(input.widget, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(input.widget, Qt::Key_4, Qt::AltModifier);
        EXPECT_EQ(input.text(), before) << input.widget->metaObject()->className();
        QTest::keyClick(input.widget, Qt::Key_4);
        QTest::keyClick(input.widget, Qt::Key_4, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(input.text(), before + "44") << input.widget->metaObject()->className();
    }
}

} // namespace
