// "Define Windows": the tool and its four samples, the rectangles they
// record, Save, Cancel, the system menu's close, and command 607.

#include "falvor/config/configuration.h"
#include "falvor/shell/define_windows.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "tests/shell/frame_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>

namespace frame_testing {
namespace {

using falvor::DefineWindows;
using falvor::SavedWindow;
using falvor::WindowRect;

constexpr SavedWindow allKinds[] = {SavedWindow::Write, SavedWindow::Conference, SavedWindow::Index, SavedWindow::Read};

class RecordingHost : public falvor::DefineWindowsHost {
public:
    WindowRect savedWindowRect(SavedWindow window) const override
    {
        const auto found = rects.find(window);
        return found == rects.end() ? WindowRect{} : found->second;
    }
    void setSavedWindowRect(SavedWindow window, const WindowRect& rect) override { rects[window] = rect; }
    void saveConfiguration() override { ++saves; }

    std::map<SavedWindow, WindowRect> rects;
    int saves = 0;
};

class DefineWindowsTest : public WithQtApp, public testing::Test {
protected:
    DefineWindows& open()
    {
        tool = DefineWindows::open(host, frame);
        processEvents();
        return *tool;
    }
    void click(int id) { platform::findControl<QPushButton>(tool.data(), id)->click(); }
    static QRect asRect(const WindowRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

    QWidget frame;
    RecordingHost host;
    QPointer<DefineWindows> tool;
};

TEST_F(DefineWindowsTest, ToolAndSamplesAsDescribed)
{
    DefineWindows& opened = open();
    EXPECT_EQ(opened.windowTitle(), "Define Windows");
    EXPECT_EQ(platform::windowClassName(&opened), "WindowThing");
    EXPECT_EQ(opened.pos(), QPoint(0, 0));
    EXPECT_TRUE(opened.keepingOnTop());
    const std::pair<int, const char*> buttons[] = {
        {DefineWindows::saveId, "&Save Window Positions"},
        {DefineWindows::cancelId, "&Cancel / Restore Old"},
        {DefineWindows::readId, "&Read"},
        {DefineWindows::writeId, "&Write"},
        {DefineWindows::indexId, "&Index"},
        {DefineWindows::conferenceId, "&Conference"},
    };
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(platform::findControl<QPushButton>(&opened, id)->text(), text);
    EXPECT_EQ(platform::findControl<QPushButton>(&opened, DefineWindows::saveId)->geometry(), QRect(0, 0, 220, 40));
    EXPECT_EQ(platform::findControl<QLabel>(&opened, DefineWindows::focusLabelId)->text(), "Focus Control");
    EXPECT_EQ(opened.sample(SavedWindow::Read).windowTitle(), "Read Message Window");
    EXPECT_EQ(opened.sample(SavedWindow::Write).windowTitle(), "Write Message Window");
    EXPECT_EQ(opened.sample(SavedWindow::Conference).windowTitle(), "Conference List Window");
    EXPECT_EQ(opened.sample(SavedWindow::Index).windowTitle(), "Message Index Window");
    for (const SavedWindow kind : allKinds)
        EXPECT_TRUE(opened.sample(kind).isVisible());
}

TEST_F(DefineWindowsTest, SamplesOpenAtTheirSavedRectangles)
{
    host.rects[SavedWindow::Index] = {40, 300, 500, 180};
    host.rects[SavedWindow::Read] = {5, 6, 0, 100}; // never saved: no width
    DefineWindows& opened = open();
    EXPECT_EQ(opened.sample(SavedWindow::Index).frameGeometry(), QRect(40, 300, 500, 180));
    EXPECT_EQ(opened.recordedRect(SavedWindow::Index), QRect(40, 300, 500, 180));
    EXPECT_NE(opened.sample(SavedWindow::Read).width(), 0);
}

TEST_F(DefineWindowsTest, SaveStoresEveryRecordedRectangleOnce)
{
    DefineWindows& opened = open();
    const std::map<SavedWindow, QRect> placed{{SavedWindow::Write, {10, 10, 300, 200}},
                                              {SavedWindow::Conference, {500, 0, 250, 560}},
                                              {SavedWindow::Index, {0, 380, 480, 200}},
                                              {SavedWindow::Read, {0, 0, 480, 360}}};
    std::map<SavedWindow, QRect> outer;
    for (const auto& [kind, rect] : placed) {
        opened.sample(kind).setGeometry(rect);
        processEvents();
        outer[kind] = opened.sample(kind).frameGeometry();
    }
    // A maximised sample keeps its last normal rectangle.
    opened.sample(SavedWindow::Read).showMaximized();
    processEvents();
    ASSERT_NE(opened.sample(SavedWindow::Read).frameGeometry(), outer[SavedWindow::Read]);

    click(DefineWindows::saveId);
    processEvents();
    EXPECT_EQ(host.saves, 1);
    for (const auto& [kind, rect] : outer)
        EXPECT_EQ(asRect(host.rects[kind]), rect) << static_cast<int>(kind);
    EXPECT_TRUE(tool.isNull());
}

// Samples the user leaves alone are saved where they stand, as those he
// moved are.
TEST_F(DefineWindowsTest, SaveStoresTheSamplesNeverMovedWhereTheyStand)
{
    host.rects[SavedWindow::Index] = {40, 300, 500, 180};
    DefineWindows& opened = open();
    std::map<SavedWindow, QRect> standing;
    for (const SavedWindow kind : allKinds)
        standing[kind] = opened.sample(kind).frameGeometry();
    click(DefineWindows::saveId);
    processEvents();
    for (const auto& [kind, rect] : standing) {
        EXPECT_GT(rect.width(), 0);
        EXPECT_EQ(asRect(host.rects[kind]), rect) << static_cast<int>(kind);
    }
}

TEST_F(DefineWindowsTest, CancelKeepsTheOldRectanglesAndTheSystemCloseDoesNotSave)
{
    host.rects[SavedWindow::Conference] = {500, 0, 250, 560};
    open().sample(SavedWindow::Conference).setGeometry(1, 2, 300, 300);
    click(DefineWindows::cancelId);
    processEvents();
    EXPECT_TRUE(tool.isNull());
    EXPECT_EQ(host.saves, 1) << "the configuration is written unchanged";
    EXPECT_EQ(asRect(host.rects[SavedWindow::Conference]), QRect(500, 0, 250, 560));

    open().sample(SavedWindow::Conference).setGeometry(1, 2, 300, 300);
    tool->close();
    processEvents();
    EXPECT_TRUE(tool.isNull());
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(asRect(host.rects[SavedWindow::Conference]), QRect(500, 0, 250, 560));
}

TEST_F(DefineWindowsTest, ASampleGoesOnlyWithTheTool)
{
    DefineWindows& opened = open();
    QPointer<QWidget> sample = &opened.sample(SavedWindow::Write);
    EXPECT_FALSE(sample->close());
    processEvents();
    ASSERT_FALSE(sample.isNull());
    EXPECT_TRUE(sample->isVisible());
    click(DefineWindows::indexId);
    processEvents();
    opened.close();
    processEvents();
    EXPECT_TRUE(sample.isNull());
}

class DefineWindowsCommandTest : public FrameTest { };

TEST_F(DefineWindowsCommandTest, OneToolAtATimeAndSaveWritesTheConfiguration)
{
    configure();
    auto frame = start();
    frame->commands().dispatch(command::DefineWindowPositions);
    frame->commands().dispatch(command::DefineWindowPositions);
    processEvents();
    int tools = 0;
    DefineWindows* tool = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (platform::windowClassName(window) == DefineWindows::windowClass && window->isVisible()) {
            ++tools;
            tool = static_cast<DefineWindows*>(window);
        }
    ASSERT_EQ(tools, 1);
    tool->sample(SavedWindow::Index).setGeometry(30, 40, 400, 150);
    processEvents();
    const QRect recorded = tool->recordedRect(SavedWindow::Index);
    platform::findControl<QPushButton>(tool, DefineWindows::saveId)->click();
    processEvents();

    falvor::Configuration stored;
    ASSERT_EQ(stored.load(), falvor::CfgLoad::Read);
    const WindowRect saved = stored.record.windowRect(SavedWindow::Index);
    EXPECT_EQ(QRect(saved.x, saved.y, saved.width, saved.height), recorded);
}

} // namespace
} // namespace frame_testing
