#include "platform/ui/command_dispatcher.h"
#include "platform/ui/command_target.h"
#include "platform/ui/menu_table.h"
#include "qt_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records every command it is offered and answers true for its own ids.
template<typename Base>
class Target : public Base, public CommandTarget {
public:
    Target(std::string name, std::set<int> handles, std::vector<std::string>& log, QWidget* parent = nullptr)
        : Base{parent}
        , name_{std::move(name)}
        , handles_{std::move(handles)}
        , log_{log}
    {
    }

    bool handleCommand(int command) override
    {
        log_.push_back(name_ + ":" + std::to_string(command));
        return handles_.contains(command);
    }

private:
    std::string name_;
    std::set<int> handles_;
    std::vector<std::string>& log_;
};

struct Frame : WithQtApp {
    std::vector<std::string> log;
    Target<QMainWindow> frame{"frame", {102, 24340}, log};
    QMdiArea* area = new QMdiArea;
    Target<QWidget>* child = new Target<QWidget>{"child", {502, 24321}, log};
    Target<QLineEdit>* edit = new Target<QLineEdit>{"edit", {24321}, log, child};
    CommandDispatcher commands{&frame};

    Frame()
    {
        qtApp();
        frame.setCentralWidget(area);
        area->addSubWindow(child)->show();
        frame.show();
        frame.activateWindow();
        edit->setFocus();
    }
};

TEST(CommandRouting, OffersFocusThenParentsThenFrameAndStopsAtFirstHandler)
{
    Frame f;
    ASSERT_EQ(f.frame.focusWidget(), f.edit);

    EXPECT_TRUE(f.commands.dispatch(24321)); // the edit takes it
    EXPECT_TRUE(f.commands.dispatch(502));   // passes the edit, the MDI child takes it
    EXPECT_TRUE(f.commands.dispatch(102));   // up through the MDI area to the frame
    EXPECT_FALSE(f.commands.dispatch(1));    // nobody
    EXPECT_EQ(f.log, (std::vector<std::string>{"edit:24321",                                //
                                               "edit:502", "child:502",                     //
                                               "edit:102", "child:102", "frame:102",        //
                                               "edit:1", "child:1", "frame:1"}));
}

TEST(CommandRouting, WithoutFocusTheFrameAloneIsOffered)
{
    Frame f;
    f.edit->clearFocus();
    f.frame.setFocus();
    EXPECT_TRUE(f.commands.dispatch(24340));
    EXPECT_FALSE(f.commands.dispatch(502));
    EXPECT_EQ(f.log, (std::vector<std::string>{"frame:24340", "frame:502"}));
}

TEST(CommandRouting, DisabledCommandIsNotDispatchedFromAnySource)
{
    Frame f;
    buildMenuBar(*f.frame.menuBar(),
                 {MenuEntry::popup("&Message", {MenuEntry::item("&Next", 502), MenuEntry::item("&Previous", 503)})},
                 f.commands);
    int reported = 0;
    QObject::connect(&f.commands, &CommandDispatcher::commandDispatched, [&](int, bool) { ++reported; });
    f.commands.setEnabled(CommandRange{501, 510}, false);

    EXPECT_FALSE(f.commands.dispatch(502));
    f.commands.action(502)->trigger(); // a disabled QAction does not fire
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(reported, 0);

    f.commands.setEnabled(502, true);
    EXPECT_TRUE(f.commands.dispatch(502));
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(f.commands.isEnabled(503));
    EXPECT_TRUE(f.commands.isEnabled(511)); // outside the range, never touched

    // A command no menu offers goes through even while its toolbar button
    // is greyed: keys of another window may share its id.
    f.commands.setEnabled(585, false);
    EXPECT_TRUE(f.commands.dispatch(585) || reported == 2);
    EXPECT_EQ(reported, 2);
}

TEST(CommandRouting, MenuItemAndToolbarButtonShareOneAction)
{
    Frame f;
    std::vector<MenuEntry> table{
        MenuEntry::popup("&File", {MenuEntry::item("&Open...\tCtrl+O", 102), MenuEntry::separator(),
                                   MenuEntry::item("E&xit\tAlt+X", 24340)}),
        MenuEntry::popup("&Message", {MenuEntry::item("&Next\t+ or Space", 502),
                                      MenuEntry::popup("&Reply", {MenuEntry::item("&Enter...\tR", 505)})}),
    };
    std::vector<QMenu*> popups = buildMenuBar(*f.frame.menuBar(), table, f.commands);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->title(), "&File");

    QAction* open = popups[0]->actions().at(0);
    EXPECT_EQ(open, f.commands.action(102));
    EXPECT_EQ(open->text(), "&Open...\tCtrl+O");
    EXPECT_TRUE(open->shortcut().isEmpty()); // keys belong to the accelerator tables
    EXPECT_TRUE(popups[0]->actions().at(1)->isSeparator());
    QMenu* reply = popups[1]->actions().at(1)->menu();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->actions().at(0), f.commands.action(505));

    QToolBar bar;
    bar.addAction(f.commands.action(102));
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(f.commands.action(102)));
    ASSERT_NE(button, nullptr);

    f.commands.setEnabled(102, false);
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    f.commands.setEnabled(102, true);
    EXPECT_TRUE(button->isEnabled());

    button->click();
    EXPECT_EQ(f.log.back(), "frame:102");
}

TEST(CommandRouting, MenuTrackerReportsHighlightsForTheStatusLine)
{
    Frame f;
    std::vector<MenuEntry> table{
        MenuEntry::popup("&Message", {MenuEntry::item("&Next\t+ or Space", 502),
                                      MenuEntry::popup("&Reply", {MenuEntry::item("&Enter...\tR", 505)})}),
    };
    std::vector<QMenu*> popups = buildMenuBar(*f.frame.menuBar(), table, f.commands);
    MenuTracker tracker{*f.frame.menuBar()};
    std::vector<std::string> seen;
    QObject::connect(&tracker, &MenuTracker::itemHighlighted, [&](int id) { seen.push_back(std::to_string(id)); });
    QObject::connect(&tracker, &MenuTracker::popupHighlighted, [&] { seen.push_back("popup"); });
    QObject::connect(&tracker, &MenuTracker::menuClosed, [&] { seen.push_back("closed"); });

    f.commands.action(502)->hover();
    popups[0]->actions().at(1)->hover(); // the Reply submenu
    f.commands.action(505)->hover();
    emit popups[0]->aboutToHide();
    EXPECT_EQ(seen, (std::vector<std::string>{"502", "popup", "505", "closed"}));
}

TEST(CommandRouting, GreyedItemsUnderTheMouseAreReportedToo)
{
    Frame f;
    std::vector<MenuEntry> table{
        MenuEntry::popup("&Message", {MenuEntry::item("&Next\t+ or Space", 502), MenuEntry::separator(),
                                      MenuEntry::item("&Previous", 503)}),
    };
    std::vector<QMenu*> popups = buildMenuBar(*f.frame.menuBar(), table, f.commands);
    MenuTracker tracker{*f.frame.menuBar()};
    std::vector<int> seen;
    QObject::connect(&tracker, &MenuTracker::itemHighlighted, [&](int id) { seen.push_back(id); });
    f.commands.setEnabled(502, false);
    f.commands.setEnabled(503, false);

    QMenu& menu = *popups[0];
    menu.popup(QPoint{10, 10});
    const auto moveTo = [&](const QPoint& at) {
        QMouseEvent move{QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier};
        QCoreApplication::sendEvent(&menu, &move);
    };
    const QRect next = menu.actionGeometry(f.commands.action(502));
    moveTo(next.center());
    moveTo(next.center() + QPoint{1, 0}); // the same item: said once
    moveTo(menu.actionGeometry(menu.actions().at(1)).center()); // the separator
    moveTo(menu.actionGeometry(f.commands.action(503)).center());
    menu.hide();
    EXPECT_EQ(seen, (std::vector<int>{502, 503}));
}

TEST(CommandRouting, MenuTextSplitsAtTheTab)
{
    EXPECT_EQ(menuItemText("&Previous\t-- or G"), "&Previous");
    EXPECT_EQ(menuKeyText("&Previous\t-- or G"), "-- or G");
    EXPECT_EQ(menuItemText("Sa&ve replies"), "Sa&ve replies");
    EXPECT_EQ(menuKeyText("Sa&ve replies"), "");
}

} // namespace
