/*
 * Checks the toolbox control: selection in latching and momentary modes, range checks on index
 * queries, grid layout of mixed face sizes, auto sizing, the caption and the system menu. Each
 * toolbox is created visible at (10, 10) under a RecordingParent from a toolboxBytes record, with
 * testFace supplying faces. notifications() dispatches the post queue, keeps only VT_SELCHANGED
 * and VT_CLICKED, and clears the record. Each call therefore sees only what was posted since the
 * previous one.
 */
#include "faces.h"

#include <QMenu>
#include <QTest>

#include <memory>

using namespace vamctl_test;
using namespace vamctl;

namespace {

// The background the toolbox paints wherever no face is drawn.
const QColor lightGray{192, 192, 192};

class Toolbox : public ControlTest {
protected:
    std::unique_ptr<platform::ClassWindow> toolbox(const ButtonsCreateData& data, std::uint32_t style, QSize size)
    {
        std::unique_ptr<platform::ClassWindow> box{create(toolboxClass, platform::WS_CHILD | platform::WS_VISIBLE | style,
                                                          &parent, {{10, 10}, size}, toolboxBytes(data), testFace)};
        parent.show();
        return box;
    }

    // The notifications posted so far, in order.
    std::vector<Received> notifications()
    {
        platform::dispatchPostedMessages();
        std::vector<Received> got;
        for (const Received& r : parent.received) {
            if (r.message == VT_SELCHANGED || r.message == VT_CLICKED)
                got.push_back(r);
        }
        parent.received.clear();
        return got;
    }

    RecordingParent parent;
};

TEST_F(Toolbox, LatchingStartsWithTheFirstButtonMomentaryWithNone)
{
    auto latching = toolbox(buttons({4, 5}), 0, {48, 24});
    // Sent to the toolbox, VT_SELCHANGED answers with the selected id. That is 4 for latching,
    // whose first button starts selected, and 0 for momentary.
    EXPECT_EQ(send(latching.get(), VT_SELCHANGED), 4);
    auto momentary = toolbox(buttons({4, 5}), VTS_MOMENTARY, {48, 24});
    EXPECT_EQ(send(momentary.get(), VT_SELCHANGED), 0);

    const QImage image = snapshot(latching.get());
    EXPECT_EQ(pixel(image, 5, 5), inverted(faceColor(4))); // selected without a pressed face
    EXPECT_EQ(pixel(image, 30, 5), faceColor(5));
}

TEST_F(Toolbox, QueriesAnswerOutOfRangeQuietly)
{
    auto box = toolbox(buttons({4, 5, 4}), 0, {72, 24});
    EXPECT_EQ(send(box.get(), VT_GETCOUNT), 3);
    EXPECT_EQ(send(box.get(), VT_GETID, 1), 5);
    // Indexes 3 and 0xFFFF lie outside the three buttons, so VT_GETID returns 0.
    EXPECT_EQ(send(box.get(), VT_GETID, 3), 0);
    EXPECT_EQ(send(box.get(), VT_GETID, 0xFFFF), 0);
    // With ids 4, 5, 4, VT_FINDID returns the first match, index 0. An unknown id gives -1.
    EXPECT_EQ(send(box.get(), VT_FINDID, 4), 0);
    EXPECT_EQ(send(box.get(), VT_FINDID, 9), -1);

    // VT_HIDE and VT_DISABLE take the index in wParam and set the state when lParam is 1.
    send(box.get(), VT_HIDE, 1, 1);
    send(box.get(), VT_DISABLE, 2, 1);
    EXPECT_EQ(send(box.get(), VT_ISHIDDEN, 1), 1);
    EXPECT_EQ(send(box.get(), VT_ISDISABLED, 2), 1);
    EXPECT_EQ(send(box.get(), VT_ISHIDDEN, 0xFFFF), 0);
    send(box.get(), VT_HIDE, 0xFFFF, 1); // -1: every button shown
    send(box.get(), VT_DISABLE, 4, 1);   // above Count: every button enabled
    EXPECT_EQ(send(box.get(), VT_ISHIDDEN, 1), 0);
    EXPECT_EQ(send(box.get(), VT_ISDISABLED, 2), 0);

    auto empty = toolbox(buttons({}), 0, {24, 24});
    EXPECT_EQ(send(empty.get(), VT_FINDID, 4), -1);
    EXPECT_EQ(send(empty.get(), VT_GETID, 0), 0);
}

TEST_F(Toolbox, TallFaceCoversTwoCellsAndLaterButtonsSkipThem)
{
    // Row first, 3 columns: 1 | 2 (tall) | 5, then 6 | (under 2) | 7.
    auto box = toolbox(buttons({1, 2, 5, 6, 7}), VTS_ROWFIRST, {72, 48});
    const QImage image = snapshot(box.get());
    EXPECT_EQ(pixel(image, 36, 12), faceColor(2));
    EXPECT_EQ(pixel(image, 36, 36), faceColor(2));
    EXPECT_EQ(pixel(image, 60, 12), faceColor(5));
    EXPECT_EQ(pixel(image, 12, 36), faceColor(6));
    EXPECT_EQ(pixel(image, 60, 36), faceColor(7));

    // (30, 40) lies in the cell below face 2, which that tall face covers, so the click selects 2.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, {30, 40});
    EXPECT_EQ(send(box.get(), VT_SELCHANGED), 2);
}

TEST_F(Toolbox, ButtonsBeyondTheGridAreNotDrawn)
{
    // Column first, 1 row: two cells only.
    auto box = toolbox(buttons({1, 4, 5}), 0, {48, 24});
    const QImage image = snapshot(box.get());
    EXPECT_EQ(pixel(image, 36, 12), faceColor(4));
    // Widening the box to 72 adds a third cell, and button 5 shows in it.
    box->resize(72, 24);
    EXPECT_EQ(pixel(snapshot(box.get()), 60, 12), faceColor(5));
}

TEST_F(Toolbox, SelectShowsAndEnablesOnLatchingOnly)
{
    auto box = toolbox(buttons({4, 5, 6}), 0, {72, 24});
    send(box.get(), VT_HIDE, 2, 1);
    send(box.get(), VT_DISABLE, 2, 1);
    // Selecting the hidden, disabled button 2 on a latching toolbox shows and enables it. 0xFFFF
    // then clears the selection, which is posted as VT_SELCHANGED with lParam -1.
    send(box.get(), VT_SELECT, 2);
    EXPECT_EQ(send(box.get(), VT_SELCHANGED), 6);
    EXPECT_EQ(send(box.get(), VT_ISHIDDEN, 2), 0);
    EXPECT_EQ(send(box.get(), VT_ISDISABLED, 2), 0);
    send(box.get(), VT_SELECT, 0xFFFF);
    EXPECT_EQ(send(box.get(), VT_SELCHANGED), 0);
    EXPECT_EQ(notifications(), (std::vector<Received>{{VT_SELCHANGED, 7, 6}, {VT_SELCHANGED, 7, -1}}));

    auto momentary = toolbox(buttons({4, 5}), VTS_MOMENTARY, {48, 24});
    // A momentary toolbox ignores VT_SELECT: nothing is selected and nothing is posted.
    send(momentary.get(), VT_SELECT, 1);
    EXPECT_EQ(send(momentary.get(), VT_SELCHANGED), 0);
    EXPECT_TRUE(notifications().empty());
}

TEST_F(Toolbox, MomentaryClickNotifiesInOrderAndAnAbortedOneDoesNotClick)
{
    auto box = toolbox(buttons({4, 5}), VTS_MOMENTARY, {48, 24});
    snapshot(box.get());

    // A press selects and a release inside the same button clicks. The posts come in this order:
    // selection 5, click 5, then deselection -1.
    QTest::mousePress(box.get(), Qt::LeftButton, {}, {30, 10});
    EXPECT_EQ(pixel(snapshot(box.get()), 30, 10), inverted(faceColor(5))); // pressed while inside
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, {31, 11});
    EXPECT_EQ(notifications(),
              (std::vector<Received>{{VT_SELCHANGED, 7, 5}, {VT_CLICKED, 7, 5}, {VT_SELCHANGED, 7, -1}}));
    EXPECT_EQ(pixel(snapshot(box.get()), 30, 10), faceColor(5));

    // Moving off before the release shows the face up again and ends with selection and
    // deselection only, with no VT_CLICKED.
    QTest::mousePress(box.get(), Qt::LeftButton, {}, {30, 10});
    QTest::mouseMove(box.get(), {100, 100});
    EXPECT_EQ(pixel(snapshot(box.get()), 30, 10), faceColor(5)); // looks up once the pointer is off
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(notifications(), (std::vector<Received>{{VT_SELCHANGED, 7, 5}, {VT_SELCHANGED, 7, -1}}));
}

TEST_F(Toolbox, DisabledButtonIgnoresClicksAndIsDrawnThroughThePattern)
{
    auto box = toolbox(buttons({4, 5}), 0, {48, 24});
    // The disabled face 5 is drawn through a pattern. Where the pattern is white the background
    // stays; elsewhere face and background are combined by bitwise AND on each channel.
    send(box.get(), VT_DISABLE, 1, 1);
    QImage image = snapshot(box.get());
    const QColor face = faceColor(5);
    EXPECT_EQ(pixel(image, 24, 0), lightGray); // white in the pattern: background stays
    EXPECT_EQ(pixel(image, 25, 0), QColor(lightGray.red() & face.red(), lightGray.green() & face.green(),
                                          lightGray.blue() & face.blue()));
    // The click on the disabled button is ignored, so the latching selection stays at 4.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, {30, 10});
    EXPECT_EQ(send(box.get(), VT_SELCHANGED), 4);
}

TEST_F(Toolbox, PressedFacesComeFromTheCallerThenTheLibrary)
{
    ButtonsCreateData data = buttons({9, 103});
    auto box = toolbox(data, VTS_PRESSEDFACES | VTS_MOMENTARY, {48, 24});
    snapshot(box.get());
    // With VTS_PRESSEDFACES, the pressed face of button 9 comes from the loader's id 2009.
    QTest::mousePress(box.get(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(pixel(snapshot(box.get()), 5, 5), pressedNine);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, {5, 5});
    // 103 is none of the program's: the library's sample face (black edge) is shown.
    EXPECT_EQ(pixel(snapshot(box.get()), 24, 12), QColor(0, 0, 0));
}

TEST_F(Toolbox, AutoSizeFitsTheVisibleButtons)
{
    // Row first keeps the 3 columns of the 72-pixel width and adds rows: 7 visible buttons need 3
    // rows, so the box becomes 72 x 72.
    auto box = toolbox(buttons({1, 4, 5, 6, 7, 8, 10}), VTS_ROWFIRST | VTS_AUTOSIZE, {72, 24});
    EXPECT_EQ(box->size(), QSize(72, 72));
    send(box.get(), VT_HIDE, 6, 1);
    // After one button is hidden, VT_FIT fits the 6 remaining buttons into 2 rows, and the
    // top-left corner stays at (10, 10).
    send(box.get(), VT_FIT);
    EXPECT_EQ(box->size(), QSize(72, 48));
    EXPECT_EQ(box->pos(), QPoint(10, 10));

    // With 2-pixel margins a one-row, column-first box grows across: 3 cells of 24 plus 2 on each
    // side give 76 x 28.
    auto columns = toolbox(buttons({1, 4, 5}, 24, 2), VTS_AUTOSIZE, {24, 28});
    EXPECT_EQ(columns->size(), QSize(76, 28));
    // After VT_SETGRID 2, 1 the box is one cell across and two down: 24 + 4 by 48 + 4.
    send(columns.get(), VT_SETGRID, 2, 1);
    EXPECT_EQ(columns->size(), QSize(28, 52));

    ButtonsCreateData flat = buttons({1, 4});
    flat.cellHeight = 0; // no grid at all: the size stays and nothing is drawn
    auto noGrid = toolbox(flat, VTS_AUTOSIZE, {50, 30});
    EXPECT_EQ(noGrid->size(), QSize(50, 30));
    EXPECT_EQ(pixel(snapshot(noGrid.get()), 5, 5), lightGray);
}

TEST_F(Toolbox, SystemMenuKeepsWhatTheStyleAllows)
{
    struct Case {
        std::uint32_t style;
        QStringList items;
    };
    // Hide appears only with VTS_HIDEITEM. Restore, Size and Minimize appear once the minimize box
    // and thick frame styles are added.
    const Case cases[] = {
        {0, {"Move"}},
        {VTS_HIDEITEM, {"Hide", "Move"}},
        {platform::WS_MINIMIZEBOX | platform::WS_THICKFRAME | VTS_HIDEITEM, {"Restore", "Hide", "Move", "Size", "Minimize"}},
    };
    for (const Case& c : cases) {
        auto box = toolbox(buttons({4}), platform::WS_CAPTION | platform::WS_SYSMENU | c.style, {60, 60});
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, {4, 4}); // the system-menu box
        auto* menu = box->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        EXPECT_EQ(texts, c.items);
        menu->close();
    }
}

TEST_F(Toolbox, HideFromTheSystemMenuTellsTheParent)
{
    auto box = toolbox(buttons({4}), platform::WS_CAPTION | platform::WS_SYSMENU | VTS_HIDEITEM, {60, 60});
    // hideCommand hides the box and sends VT_HIDDEN straight to the parent, which records it
    // without dispatching the post queue.
    send(box.get(), platform::WM_SYSCOMMAND, hideCommand);
    EXPECT_FALSE(box->isVisible());
    ASSERT_FALSE(parent.received.empty());
    EXPECT_EQ(parent.received.back(), (Received{VT_HIDDEN, 7, 0}));
}

TEST_F(Toolbox, CaptionAndMinimizeToTheClassIcon)
{
    auto box = toolbox(buttons({4}),
                       platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX | VTS_MOMENTARY, {60, 40});
    const QImage image = snapshot(box.get());
    EXPECT_EQ(pixel(image, 30, 3), QColor(0, 0, 128)); // active caption
    EXPECT_EQ(pixel(image, 30, 14), QColor(0, 0, 0));  // the line under it
    EXPECT_EQ(pixel(image, 5, 25), faceColor(4));      // client below the caption

    // The first system command shrinks the box to 32 x 32, and the second brings back 60 x 40.
    send(box.get(), platform::WM_SYSCOMMAND, 0xF020);
    EXPECT_EQ(box->size(), QSize(32, 32));
    send(box.get(), platform::WM_SYSCOMMAND, 0xF120);
    EXPECT_EQ(box->size(), QSize(60, 40));
}

TEST_F(Toolbox, ResourceEditorGetsSampleButtons)
{
    QWidget editor;
    platform::setWindowClassName(&editor, "RWSWnd");
    QWidget dialog{&editor};
    dialog.setWindowTitle("New custom control");
    // With no creation data, under the editor's new-control dialog, the toolbox gets six sample
    // buttons, the fifth with id 110, and a set style.
    std::unique_ptr<platform::ClassWindow> box{
        create(toolboxClass, platform::WS_CHILD, &dialog, {0, 0, 80, 80}, std::nullopt)};
    EXPECT_EQ(send(box.get(), VT_GETCOUNT), 6);
    EXPECT_EQ(send(box.get(), VT_GETID, 4), 110);
    EXPECT_EQ(box->style(), 0x50C80041u);
}

} // namespace
