/*
 * Checks the toolbar control's docking, frames, hit testing and notifications. Each toolbar is
 * created visible under a 640 x 400 RecordingParent from a toolbarBytes record, with testFace as
 * its face loader. The parent is shown so that snapshots and mouse events reach the bar.
 */
#include "faces.h"
#include "platform/ui/vga_colours.h"

#include <QTest>

#include <memory>

using namespace vamctl_test;
using namespace vamctl;

namespace {

using namespace platform::vga;

class Toolbar : public ControlTest {
protected:
    std::unique_ptr<platform::ClassWindow> toolbar(const ButtonsCreateData& data, std::uint32_t style,
                                                   QRect geometry = {0, 0, 100, 40})
    {
        std::unique_ptr<platform::ClassWindow> bar{create(toolbarClass, platform::WS_CHILD | platform::WS_VISIBLE | style,
                                                          &parent, geometry, toolbarBytes(data), testFace)};
        parent.show();
        return bar;
    }

    RecordingParent parent{{640, 400}};
};

TEST_F(Toolbar, DocksAlongEachEdge)
{
    struct Case {
        std::uint32_t style;
        std::uint32_t borders;
        QRect expected;
    };
    // Docked thickness is the 24-pixel cell plus what the frame style and the borders value add.
    // Raised with 0 gives 28, ridge with 15 gives 32, no frame with 1 gives 25 and groove with 0
    // gives 30. The bar spans the parent along the other side.
    const Case cases[] = {
        {VBS_DOCKBOTTOM | VBS_RAISED, 0, {0, 372, 640, 28}},
        {VBS_DOCKTOP | VBS_RIDGE, 15, {0, 0, 640, 32}},
        {VBS_DOCKLEFT, 1, {0, 0, 25, 400}},
        {VBS_DOCKRIGHT | VBS_GROOVE, 0, {610, 0, 30, 400}},
        {VBS_FLOAT, 0, {5, 5, 100, 40}},
        {0x0600, 0, {5, 5, 100, 40}}, // names no edge: stays put
    };
    for (const Case& c : cases) {
        ButtonsCreateData data = buttons({4, 5});
        data.borders = c.borders;
        auto bar = toolbar(data, c.style, {5, 5, 100, 40});
        EXPECT_EQ(bar->geometry(), c.expected) << std::hex << c.style;
    }
}

TEST_F(Toolbar, DockMessageFollowsTheParentAndTheBorders)
{
    auto bar = toolbar(buttons({4, 5}), VBS_DOCKBOTTOM | VBS_SUNKEN);
    parent.resize(320, 200);
    // VT_DOCK re-docks against the parent's current size: 200 - 28 puts the bar at y 172.
    send(bar.get(), VT_DOCK);
    EXPECT_EQ(bar->geometry(), QRect(0, 172, 320, 28));

    // New borders take effect only at the next dock, which then thickens the bar to 30 and moves
    // it up to y 170.
    send(bar.get(), VT_SETBORDERS, 0, 12);
    EXPECT_EQ(send(bar.get(), VT_GETBORDERS), 12);
    EXPECT_EQ(bar->geometry(), QRect(0, 172, 320, 28)); // nothing until the next dock
    send(bar.get(), VT_DOCK);
    EXPECT_EQ(bar->geometry(), QRect(0, 170, 320, 30));

    auto empty = toolbar(buttons({}), VBS_DOCKBOTTOM, {5, 5, 50, 50});
    // A toolbar with no buttons does not dock and keeps its rectangle.
    send(empty.get(), VT_DOCK);
    EXPECT_EQ(empty->geometry(), QRect(5, 5, 50, 50));

    // With fixed positions the current thickness stays.
    auto fixed = toolbar(buttons({4}), VBS_DOCKTOP | VBS_FIXEDPOS, {5, 5, 50, 37});
    // The parent is still 320 wide from the resize above, so this bar spans 320 and keeps its
    // 37-pixel height.
    EXPECT_EQ(fixed->geometry(), QRect(0, 0, 320, 37));
}

TEST_F(Toolbar, FramesAndEdgeLines)
{
    ButtonsCreateData data = buttons({4});
    data.borders = 15;
    auto raised = toolbar(data, VBS_FLOAT | VBS_RAISED);
    // With borders 15 a raised frame shows a black outer line, two light columns on the left, two
    // dark columns on the right and a dark row near the bottom.
    QImage image = snapshot(raised.get());
    EXPECT_EQ(pixel(image, 0, 20), black);
    EXPECT_EQ(pixel(image, 99, 20), black);
    EXPECT_EQ(pixel(image, 1, 20), white);
    EXPECT_EQ(pixel(image, 2, 20), white);
    EXPECT_EQ(pixel(image, 97, 20), gray);
    EXPECT_EQ(pixel(image, 98, 20), gray);
    EXPECT_EQ(pixel(image, 50, 38), gray);
    EXPECT_EQ(pixel(image, 5, 5), inverted(faceColor(4))); // latching: the first is selected

    auto ridge = toolbar(buttons({4}), VBS_FLOAT | VBS_RIDGE | VBS_MOMENTARY);
    // A ridge is a light outer line, one background pixel, then a dark inner line on the left,
    // mirrored on the right. Momentary style leaves the first button unselected.
    image = snapshot(ridge.get());
    EXPECT_EQ(pixel(image, 0, 20), white);     // outer light
    EXPECT_EQ(pixel(image, 0, 0), lightGray);  // corner left out
    EXPECT_EQ(pixel(image, 1, 20), lightGray); // one pixel of background
    EXPECT_EQ(pixel(image, 2, 20), gray);      // inner dark
    EXPECT_EQ(pixel(image, 99, 20), gray);
    EXPECT_EQ(pixel(image, 97, 20), white);
    EXPECT_EQ(pixel(image, 3, 3), faceColor(4)); // the first button, inside the insets

    auto groove = toolbar(buttons({4}), VBS_FLOAT | VBS_GROOVE | VBS_MOMENTARY);
    image = snapshot(groove.get());
    EXPECT_EQ(pixel(image, 0, 20), gray);
    EXPECT_EQ(pixel(image, 2, 20), white);
}

TEST_F(Toolbar, ButtonCrossingTheInnerRectangleIsClickableButNotDrawn)
{
    // Floating: column first. 99 x 40, raised: 1 row of 4 cells, the
    // button area ends at x 97.
    auto bar = toolbar(buttons({4, 5, 6, 7}), VBS_FLOAT | VBS_RAISED | VBS_MOMENTARY, {0, 0, 99, 40});
    // The fourth cell starts at x 74 and would end at 98, past the button area. So button 7 is not
    // drawn, yet it still takes a press at x 80 and drops the selection on release.
    QImage image = snapshot(bar.get());
    EXPECT_EQ(pixel(image, 10, 10), faceColor(4));
    EXPECT_EQ(pixel(image, 30, 10), faceColor(5));
    EXPECT_EQ(pixel(image, 80, 10), lightGray); // 7 at x 74 would end at 98
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, {80, 10});
    EXPECT_EQ(send(bar.get(), VT_GETSELID), 7);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, {80, 10});
    EXPECT_EQ(send(bar.get(), VT_GETSELID), 0);
}

TEST_F(Toolbar, OverlappingFixedButtonsGoToTheHigherIndex)
{
    ButtonsCreateData data = buttons({4, 5});
    data.buttons[0] = {4, 0, 0};
    data.buttons[1] = {5, 12, 0};
    auto bar = toolbar(data, VBS_FLOAT | VBS_FIXEDPOS | VBS_RAISED);
    QImage image = snapshot(bar.get());
    EXPECT_EQ(pixel(image, 16, 10), faceColor(5)); // drawn last
    // A click inside the overlap selects the later button, the one drawn on top.
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, {16, 10});
    EXPECT_EQ(send(bar.get(), VT_GETSELID), 5);
    EXPECT_EQ(send(bar.get(), VT_SELCHANGED), 0); // not a question here
    // The toolbar posts VT_SELCHANGED, so the parent sees it only after dispatching, with the
    // selected id 5 in lParam.
    platform::dispatchPostedMessages();
    EXPECT_EQ(parent.received.back(), (Received{VT_SELCHANGED, 7, 5}));
}

TEST_F(Toolbar, ResourceEditorGetsSampleButtons)
{
    QWidget editor;
    platform::setWindowClassName(&editor, "RWSWnd");
    QWidget dialog{&editor};
    dialog.setWindowTitle("New custom control");
    // Inside a dialog with this title, under a parent with this class name, the toolbar gets
    // sample contents: six buttons, borders 15 and a set style.
    std::unique_ptr<platform::ClassWindow> bar{create(toolbarClass, platform::WS_CHILD, &dialog, {0, 0, 160, 30})};
    EXPECT_EQ(send(bar.get(), VT_GETCOUNT), 6);
    EXPECT_EQ(send(bar.get(), VT_GETBORDERS), 15);
    EXPECT_EQ(bar->style(), 0x50800E04u);
}

} // namespace
