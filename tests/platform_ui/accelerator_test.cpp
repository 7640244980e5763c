#include "platform/ui/accelerator_filter.h"
#include "platform/ui/alt_key_guard.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/command_state.h"
#include "platform/ui/command_target.h"
#include "platform/ui/menu_table.h"
#include "qt_app.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

const AcceleratorTable listTable{"ListCOmmands",
                                 {
                                     Accelerator::onKey(Key::X, 24340, Alt),
                                     Accelerator::onKey(Key::O, 102, Ctrl),
                                     Accelerator::onKey(Key::F1, 901),
                                     Accelerator::onKey(Key::Insert, 295),
                                     Accelerator::onCharacter(U'a', 304),
                                     Accelerator::onCharacter(U'A', 304),
                                 }};

const AcceleratorTable readTable{"AccRead",
                                 {
                                     Accelerator::onKey(Key::Space, 502),
                                     Accelerator::onKey(Key::PadPlus, 502),
                                     Accelerator::onCharacter(U'+', 502),
                                     Accelerator::onKey(Key::PadMinus, 503),
                                     Accelerator::onCharacter(U'-', 503),
                                     Accelerator::onKey(Key::Right, 502),
                                     Accelerator::onKey(Key::Right, 525, Ctrl),
                                     Accelerator::onKey(Key::Equal, 525, Ctrl),
                                     Accelerator::onCharacter(U'a', 510),
                                     Accelerator::onCharacter(U'A', 510),
                                     Accelerator::onCharacter(U'r', 505),
                                 }};

TEST(AcceleratorTable, TranslatesKeysWithExactModifiersAndCharactersByCase)
{
    struct Case {
        KeyPress press;
        std::optional<int> command;
    };
    const Case cases[] = {
        {{Key::Right, NoModifier, 0}, 502},
        {{Key::Right, Ctrl, 0}, 525},
        {{Key::Right, Shift, 0}, std::nullopt},  // modifiers must match exactly
        {{Key::Equal, Ctrl, 0}, 525},
        {{Key::Equal, NoModifier, U'='}, std::nullopt},
        {{Key::PadMinus, NoModifier, U'-'}, 503},
        {{Key::Minus, NoModifier, U'-'}, 503},    // the main row's minus types '-'
        {{Key::None, Shift, U'+'}, 502},          // Shift+= types '+'
        {{Key::A, NoModifier, U'a'}, 510},
        {{Key::A, Shift, U'A'}, 510},
        {{Key::R, NoModifier, U'r'}, 505},
        {{Key::R, Shift, U'R'}, std::nullopt},    // characters are case-sensitive
        {{Key::R, Ctrl, U'r'}, std::nullopt},     // Ctrl+R types no character
        {{Key::Space, NoModifier, U' '}, 502},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readTable.translate(c.press), c.command) << int(c.press.key) << " " << char(c.press.character);
}

TEST(AcceleratorTable, DerivedTableAddsAndRemovesEntries)
{
    const AcceleratorTable rep =
        readTable.derived("AccReadRep", {Accelerator::onKey(Key::Delete, 520)},
                          {Accelerator::onKey(Key::PadMinus, 503), Accelerator::onKey(Key::Right, 525, Ctrl)});
    EXPECT_EQ(rep.name(), "AccReadRep");
    EXPECT_EQ(rep.translate({Key::Delete, NoModifier, 0}), 520);
    EXPECT_EQ(rep.translate({Key::PadMinus, NoModifier, 0}), std::nullopt);
    EXPECT_EQ(rep.translate({Key::Right, Ctrl, 0}), std::nullopt);
    EXPECT_EQ(rep.translate({Key::Equal, Ctrl, 0}), 525);
    EXPECT_EQ(readTable.translate({Key::Delete, NoModifier, 0}), std::nullopt);
    EXPECT_EQ(letterKey('q'), Key::Q);
    EXPECT_EQ(letterKey('Q'), Key::Q);
    EXPECT_EQ(letterKey('1'), Key::None);
}

class Frame : public QMainWindow, public CommandTarget {
public:
    std::vector<int> commands;
    bool handleCommand(int command) override
    {
        commands.push_back(command);
        return true;
    }
};

struct KeyedFrame : WithQtApp {
    Frame frame;
    QLineEdit* edit = new QLineEdit;
    CommandDispatcher dispatcher{&frame};
    AcceleratorFilter* filter = new AcceleratorFilter{dispatcher};

    KeyedFrame()
    {
        qtApp();
        frame.setCentralWidget(edit);
        filter->addTable(listTable);
        filter->addTable(readTable);
        frame.show();
        edit->setFocus();
    }
};

TEST(AcceleratorFilter, KeysTranslateThroughTheTableOfTheActiveState)
{
    KeyedFrame k;
    const CommandState list{"ListCOmmands", {}, {}};
    const CommandState read{"AccRead", {}, {}};

    enterCommandState(list, k.dispatcher, *k.filter);
    QTest::keyClick(k.edit, Qt::Key_A);
    QTest::keyClick(k.edit, Qt::Key_Space); // not in this table: the edit gets it
    QTest::keyClick(k.edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(k.frame.commands, (std::vector<int>{304, 102}));
    EXPECT_EQ(k.edit->text(), " ");

    enterCommandState(read, k.dispatcher, *k.filter);
    EXPECT_EQ(k.filter->activeTable(), "AccRead");
    QTest::keyClick(k.edit, Qt::Key_A);
    QTest::keyClick(k.edit, Qt::Key_Space);
    QTest::keyClick(k.edit, Qt::Key_O, Qt::ControlModifier); // not in this table
    QTest::keyClick(k.edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(k.frame.commands, (std::vector<int>{304, 102, 510, 502, 502}));
    EXPECT_EQ(k.edit->text(), " "); // nothing the table took reached the edit

    EXPECT_FALSE(k.filter->setActiveTable("NoSuchTable"));
    EXPECT_EQ(k.filter->activeTable(), "AccRead");
}

TEST(AcceleratorFilter, StateDisablesCommandsAndTheirKeysAreSwallowed)
{
    KeyedFrame k;
    buildMenuBar(*k.frame.menuBar(), {MenuEntry::popup("&Conference", {MenuEntry::item("&Add a conference...", 304)})},
                 k.dispatcher);
    const CommandState noPacket{"ListCOmmands", {102}, {{501, 510}, 304}};
    enterCommandState(noPacket, k.dispatcher, *k.filter);
    EXPECT_FALSE(k.dispatcher.isEnabled(304));
    EXPECT_FALSE(k.dispatcher.isEnabled(505));
    EXPECT_TRUE(k.dispatcher.isEnabled(102));

    QTest::keyClick(k.edit, Qt::Key_A);
    EXPECT_TRUE(k.frame.commands.empty());
    EXPECT_EQ(k.edit->text(), ""); // the key is the accelerator's even when its command is off

    // A state without a table keeps the active one.
    enterCommandState({"", {304}, {}}, k.dispatcher, *k.filter);
    QTest::keyClick(k.edit, Qt::Key_A);
    EXPECT_EQ(k.frame.commands, (std::vector<int>{304}));
}

TEST(AcceleratorFilter, TableKeysComeBeforeMenuMnemonics)
{
    KeyedFrame k;
    k.filter->addTable(AcceleratorTable{"ACCWrite", {Accelerator::onKey(Key::S, 580, Alt)}});
    QMenu* search = k.frame.menuBar()->addMenu("&Search");
    k.frame.menuBar()->addMenu("&Help");
    k.filter->setActiveTable("ACCWrite");
    k.frame.activateWindow(); // menu keys work only in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.frame));

    QTest::keyClick(k.edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(k.frame.commands, (std::vector<int>{580}));
    EXPECT_FALSE(search->isVisible());
}

// A guarded edit loses only what neither the table nor the menu bar took.
TEST(AcceleratorFilter, TableAndMenuKeysComeBeforeTheAltKeyGuard)
{
    KeyedFrame k;
    keepAltKeysOutOfEdits(&k.frame);
    k.filter->addTable(AcceleratorTable{"ACCWrite", {Accelerator::onKey(Key::S, 580, Alt)}});
    QMenu* help = k.frame.menuBar()->addMenu("&Help");
    k.filter->setActiveTable("ACCWrite");
    k.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.frame));

    QTest::keyClick(k.edit, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(k.edit, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(k.frame.commands, (std::vector<int>{580}));
    EXPECT_EQ(k.edit->text(), "");
    QTest::keyClick(k.edit, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(help->isVisible());
    help->close();
    EXPECT_EQ(k.edit->text(), "");
}

TEST(AcceleratorFilter, DialogsAndOtherWindowsKeepTheirKeys)
{
    KeyedFrame k;
    k.filter->setActiveTable("AccRead");
    QDialog dialog{&k.frame};
    auto* field = new QLineEdit{&dialog};
    dialog.show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(k.frame.commands.empty());
    EXPECT_EQ(field->text(), "a");
}

} // namespace
