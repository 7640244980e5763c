#include "falvor/resources/command_ids.h"
#include "falvor/resources/resources.h"
#include "falvor/toolbar/toolbar_choice.h"
#include "falvor/toolbar/toolbar_window.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/mdi.h"
#include "platform/ui/window_messages.h"

#include "tests/platform_ui/qt_app.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace falvor;

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Gray = 0xFF808080;
constexpr QRgb LightGray = 0xFFC0C0C0;

struct Posted {
    platform::MessageId message;
    platform::WParam wParam;
    platform::LParam lParam;
    bool operator==(const Posted&) const = default;
};

// A frame window standing in for the main frame: its client area holds
// the toolbar, its handle records what the toolbar posts.
struct ToolbarTest : WithQtApp, ::testing::Test {
    QWidget frame;
    platform::CommandDispatcher commands{&frame};
    std::vector<Posted> posted;
    platform::ScopedWindow recorder{[this](platform::MessageId message, platform::WParam wParam,
                                           platform::LParam lParam) {
        posted.push_back({message, wParam, lParam});
        return platform::MessageResult{0};
    }};

    ToolbarTest()
    {
        platform::dispatchPostedMessages(); // nothing left over from another test
        frame.resize(640, 480);
    }

    std::unique_ptr<ToolbarWindow> make(const char* resource,
                                        ToolbarOrientation orientation = ToolbarOrientation::Horizontal)
    {
        return std::make_unique<ToolbarWindow>(QString::fromLatin1(resource), orientation, recorder.handle(),
                                               commands, &frame);
    }

    std::vector<Posted> delivered()
    {
        platform::dispatchPostedMessages();
        return std::exchange(posted, {});
    }

    // Sends the layout message as the frame does and answers what is left.
    static QRect layout(ToolbarWindow& toolbar, QRect area, platform::WParam move = 1)
    {
        platform::sendMessage(toolbar.handle(), platform::WM_TOOLBARLAYOUT, move, reinterpret_cast<platform::LParam>(&area));
        return area;
    }

    static const ToolButton& button(const ToolbarWindow& toolbar, std::size_t index)
    {
        return *toolbar.tools().at(index)->asButton();
    }

    // A point inside a tool, in the window's coordinates.
    static QPoint centreOf(const ToolbarWindow& toolbar, std::size_t index)
    {
        return toolbar.tools().at(index)->rect().center() + QPoint{1, 1};
    }

    // The client area as drawn.
    static QImage shot(ToolbarWindow& toolbar)
    {
        const QImage window = toolbar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return window.copy(toolbar.contentsRect());
    }
};

QImage faceOf(int bitmap)
{
    return loadBitmap(bitmap).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(ToolbarTest, SmallButtonsAre24SquareFromTwoTwoWithSpacersOfEight)
{
    auto toolbar = make("TOOLBAR_1");
    EXPECT_FALSE(toolbar->failed());
    EXPECT_EQ(platform::windowClassName(toolbar.get()), "OWLToolbar");
    ASSERT_EQ(toolbar->tools().size(), 27u);

    EXPECT_EQ(toolbar->tools()[0]->rect(), QRect(2, 2, 24, 24));
    EXPECT_EQ(toolbar->tools()[1]->rect(), QRect(26, 2, 24, 24));
    EXPECT_EQ(toolbar->tools()[2]->asButton(), nullptr);
    EXPECT_EQ(toolbar->tools()[3]->rect(), QRect(58, 2, 24, 24)); // after a spacer of 8
    int x = 2;
    for (const auto& tool : toolbar->tools()) {
        EXPECT_EQ(tool->rect().topLeft(), QPoint(x, 2));
        x += tool->rect().width();
    }
    EXPECT_EQ(x, 2 + 20 * 24 + 6 * 8);

    // Until the frame lays it out, the window only knows its height.
    EXPECT_EQ(toolbar->geometry(), QRect(-1, -1, 13, 32));
}

TEST_F(ToolbarTest, LayoutMessageStretchesTheStripAndTakesItFromTheClientArea)
{
    struct Case {
        const char* resource;
        int faceSize;
        int windowHeight;
    };
    for (const Case& c : {Case{"TOOLBAR_1", 20, 32}, Case{"TOOLBAR_2", 32, 44}}) {
        SCOPED_TRACE(c.resource);
        auto toolbar = make(c.resource);
        EXPECT_EQ(button(*toolbar, 0).rect().size(), QSize(c.faceSize + 4, c.faceSize + 4));

        const QRect left = layout(*toolbar, QRect{0, 0, 640, 460});
        EXPECT_EQ(toolbar->geometry(), QRect(-1, -1, 642, c.windowHeight));
        const int strip = std::string_view{c.resource} == SmallToolbar ? SmallToolbarHeight : LargeToolbarHeight;
        EXPECT_EQ(left, QRect(0, strip, 640, 460 - strip));

        // A narrower frame narrows the toolbar; without wParam it stays.
        layout(*toolbar, QRect{0, 0, 500, 300});
        EXPECT_EQ(toolbar->geometry().width(), 502);
        EXPECT_EQ(layout(*toolbar, QRect{0, 0, 900, 300}, 0), QRect(0, strip, 900, 300 - strip));
        EXPECT_EQ(toolbar->geometry().width(), 502);
        // An area already below the strip is left alone.
        EXPECT_EQ(layout(*toolbar, QRect{0, 100, 500, 200}), QRect(0, 100, 500, 200));
    }
}

TEST_F(ToolbarTest, VerticalToolbarsTakeTheirSideOfTheArea)
{
    auto left = make("TOOLBAR_1", ToolbarOrientation::Left);
    EXPECT_EQ(left->tools()[1]->rect(), QRect(2, 26, 24, 24));
    EXPECT_EQ(left->geometry().width(), 32);
    EXPECT_EQ(layout(*left, QRect{0, 0, 640, 460}), QRect(31, 0, 609, 460));
    EXPECT_EQ(left->geometry(), QRect(-1, -1, 32, 462));

    auto right = make("TOOLBAR_1");
    right->setOrientation(ToolbarOrientation::Right);
    EXPECT_EQ(right->orientation(), ToolbarOrientation::Right);
    EXPECT_EQ(layout(*right, QRect{0, 0, 640, 460}), QRect(0, 0, 609, 460));
    EXPECT_EQ(right->geometry(), QRect(609, -1, 32, 462));
}

TEST_F(ToolbarTest, MissingResourceGivesAnEmptyFailedToolbar)
{
    auto toolbar = make("TOOLBAR_9");
    EXPECT_TRUE(toolbar->failed());
    EXPECT_TRUE(toolbar->tools().empty());
    EXPECT_EQ(layout(*toolbar, QRect{0, 0, 640, 460}), QRect(0, 12, 640, 448));
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, QPoint{10, 10});
    EXPECT_TRUE(delivered().empty());
}

TEST_F(ToolbarTest, RaisedButtonFramesItsFace)
{
    auto toolbar = make("TOOLBAR_1");
    layout(*toolbar, QRect{0, 0, 640, 460});
    const QImage client = shot(*toolbar);
    const QImage face = faceOf(502);
    ASSERT_EQ(face.size(), QSize(20, 20));

    EXPECT_EQ(client.pixel(100, 0), White); // the line along the top
    EXPECT_EQ(client.pixel(100, 1), LightGray);
    // First button: rectangle (2, 2)-(26, 26).
    EXPECT_EQ(client.pixel(2, 10), Black);
    EXPECT_EQ(client.pixel(26, 10), Black); // shared with the next button
    EXPECT_EQ(client.pixel(10, 26), Black);
    EXPECT_EQ(client.pixel(3, 25), White);
    EXPECT_EQ(client.pixel(24, 3), White);
    EXPECT_EQ(client.pixel(25, 3), Gray);
    EXPECT_EQ(client.pixel(4, 25), Gray);
    EXPECT_EQ(client.pixel(24, 24), LightGray);
    EXPECT_EQ(client.copy(4, 4, 20, 20), face);
    // A spacer leaves the background.
    EXPECT_EQ(client.pixel(54, 14), LightGray);
    EXPECT_EQ(client.copy(60, 4, 20, 20), faceOf(504));
}

TEST_F(ToolbarTest, PressDragOffAndReleasePostsNothing)
{
    auto toolbar = make("TOOLBAR_1");
    layout(*toolbar, QRect{0, 0, 640, 460});
    const QPoint on = centreOf(*toolbar, 0);

    QTest::mousePress(toolbar.get(), Qt::LeftButton, {}, on);
    EXPECT_TRUE(button(*toolbar, 0).isPressed());
    const QImage pressed = shot(*toolbar);
    EXPECT_EQ(pressed.pixel(3, 25), Gray);  // shadow up the left
    EXPECT_EQ(pressed.pixel(25, 3), Gray);  // and along the top
    EXPECT_EQ(pressed.pixel(25, 10), LightGray);
    EXPECT_EQ(pressed.copy(5, 5, 20, 20), faceOf(502)); // one pixel down and right

    QTest::mouseMove(toolbar.get(), centreOf(*toolbar, 1));
    EXPECT_FALSE(button(*toolbar, 0).isPressed());
    EXPECT_EQ(shot(*toolbar).copy(4, 4, 20, 20), faceOf(502));
    QTest::mouseRelease(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 1));
    EXPECT_TRUE(delivered().empty());

    // Dragging back on before releasing posts the command.
    QTest::mousePress(toolbar.get(), Qt::LeftButton, {}, on);
    QTest::mouseMove(toolbar.get(), QPoint{300, 20});
    QTest::mouseMove(toolbar.get(), on);
    EXPECT_TRUE(button(*toolbar, 0).isPressed());
    QTest::mouseRelease(toolbar.get(), Qt::LeftButton, {}, on);
    EXPECT_FALSE(button(*toolbar, 0).isPressed());
    EXPECT_EQ(delivered(), (std::vector<Posted>{{platform::WM_COMMAND, 102, 0}}));
}

TEST_F(ToolbarTest, ClickPostsTheCommandToTheFrameAndSpacersNothing)
{
    auto toolbar = make("TOOLBAR_2");
    layout(*toolbar, QRect{0, 0, 1024, 700});
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 3));
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 2)); // spacer
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, QPoint{900, 20});     // beyond the buttons
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 25));
    EXPECT_EQ(delivered(), (std::vector<Posted>{{platform::WM_COMMAND, 24320, 0}, {platform::WM_COMMAND, 901, 0}}));
}

TEST_F(ToolbarTest, RightButtonShowsTheHintAndClearsItOnRelease)
{
    auto toolbar = make("TOOLBAR_1");
    layout(*toolbar, QRect{0, 0, 640, 460});
    commands.setEnabled(command::ClosePacket, false); // a greyed button still has its hint
    QTest::mouseClick(toolbar.get(), Qt::RightButton, {}, centreOf(*toolbar, 1));
    QTest::mouseClick(toolbar.get(), Qt::RightButton, {}, centreOf(*toolbar, 2));
    EXPECT_EQ(delivered(), (std::vector<Posted>{{platform::WM_COMMANDHINT, 103, 0},
                                                {platform::WM_COMMANDHINT, 0, 10},
                                                {platform::WM_COMMANDHINT, 0, 10}}));
}

TEST_F(ToolbarTest, DisabledActionGreysTheButtonWhichNeitherPressesNorPosts)
{
    auto toolbar = make("TOOLBAR_1");
    layout(*toolbar, QRect{0, 0, 640, 460});
    commands.setEnabled(command::OpenPacket, false);
    EXPECT_FALSE(button(*toolbar, 0).isEnabled());
    EXPECT_TRUE(button(*toolbar, 1).isEnabled());

    // destination AND (pattern OR source) on the light gray, the pattern
    // a gray and white checkerboard aligned to the client area.
    const QImage client = shot(*toolbar);
    const QImage face = faceOf(502);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int cx = 4 + x;
            const int cy = 4 + y;
            const QRgb pattern = (cx + cy) % 2 == 0 ? Gray : White;
            ASSERT_EQ(client.pixel(cx, cy), 0xFF000000 | (LightGray & (pattern | face.pixel(x, y)))) << x << "," << y;
        }
    EXPECT_NE(client.copy(4, 4, 20, 20), face);
    EXPECT_EQ(client.pixel(3, 25), White); // still raised

    QTest::mousePress(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 0));
    EXPECT_FALSE(button(*toolbar, 0).isPressed());
    QTest::mouseRelease(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 0));
    EXPECT_TRUE(delivered().empty());

    commands.setEnabled(command::OpenPacket, true);
    EXPECT_EQ(shot(*toolbar).copy(4, 4, 20, 20), face);
    QTest::mouseClick(toolbar.get(), Qt::LeftButton, {}, centreOf(*toolbar, 0));
    EXPECT_EQ(delivered(), (std::vector<Posted>{{platform::WM_COMMAND, 102, 0}}));
}

TEST_F(ToolbarTest, ActionsDisabledBeforeTheToolbarExistsStartGreyed)
{
    commands.setEnabled(platform::CommandRange{501, 510}, false);
    auto toolbar = make("TOOLBAR_1");
    for (const auto& tool : toolbar->tools()) {
        if (const ToolButton* b = tool->asButton()) {
            EXPECT_EQ(b->isEnabled(), b->command() < 501 || b->command() > 510) << b->command();
        }
    }
}

} // namespace
