/*
 * Exercises the meter control through messages and pictures. Each test creates a meter under a
 * RecordingParent and changes it with VM_SETPOS or VM_SETCOLOR. It then reads back the window
 * words, the parent's notifications or the pixels of a snapshot. The default creation data {5, 0}
 * gives green filled on white empty, so the pixel checks compare against those colours and their
 * darker shades.
 */
#include "control_fixture.h"
#include "platform/ui/vga_colours.h"

#include <memory>

using namespace vamctl_test;
using namespace vamctl;

namespace {

using namespace platform::vga;

class Meter : public ControlTest {
protected:
    std::unique_ptr<platform::ClassWindow> meter(QSize size, std::uint32_t style = 0,
                                                 std::optional<std::vector<std::uint8_t>> data = std::vector<std::uint8_t>{5, 0})
    {
        return std::unique_ptr<platform::ClassWindow>{
            create(meterClass, platform::WS_CHILD | style, &parent, {{0, 0}, size}, std::move(data))};
    }

    RecordingParent parent;
};

TEST_F(Meter, CreationDataDecidesColoursAndStart)
{
    struct Case {
        std::optional<std::vector<std::uint8_t>> data;
        int filled, empty, position;
    };
    const Case cases[] = {
        {std::nullopt, 5, 0, 75},                  // no creation data: green on white at 75 %
        {std::vector<std::uint8_t>{0, 0}, 5, 0, 75}, // two zero bytes count as none
        {std::vector<std::uint8_t>{1, 0xFF}, 5, 0, 75}, // 1 + (-1) = 0: none either
        {std::vector<std::uint8_t>{3, 2}, 3, 2, 0},
        {std::vector<std::uint8_t>{12, 1}, 7, 1, 0}, // colour numbers are limited
    };
    // Without usable data the meter starts at 75; with data it starts at 0, and colour numbers
    // above 7 are cut to 7.
    for (const Case& c : cases) {
        auto m = meter({100, 20}, 0, c.data);
        EXPECT_EQ(m->word(filledColorWord), c.filled);
        EXPECT_EQ(m->word(emptyColorWord), c.empty);
        EXPECT_EQ(m->word(positionWord), c.position);
    }
}

TEST_F(Meter, ShowsASampleInADialogEditor)
{
    QWidget editor;
    // This class name marks the parent as a dialog editor, so the meter starts at the sample
    // position of 75 even though creation data is given.
    platform::setWindowClassName(&editor, "_BorDlg_DlgEditChild");
    std::unique_ptr<platform::ClassWindow> m{
        create(meterClass, platform::WS_CHILD, &editor, {0, 0, 100, 20}, std::vector<std::uint8_t>{5, 0})};
    EXPECT_EQ(m->word(positionWord), 75);
}

TEST_F(Meter, PositionAndColourAreLimited)
{
    auto m = meter({100, 20});
    // 0xFFFF and 101 both land on 100, the top of the range.
    send(m.get(), VM_SETPOS, 0xFFFF);
    EXPECT_EQ(m->word(positionWord), 100);
    send(m.get(), VM_SETPOS, 101);
    EXPECT_EQ(m->word(positionWord), 100);
    // lParam picks the band: 0 for filled, 1 for empty. Any colour above 7, even 0xFFFF, becomes
    // 7.
    send(m.get(), VM_SETCOLOR, 9, 0);
    EXPECT_EQ(m->word(filledColorWord), 7);
    send(m.get(), VM_SETCOLOR, 0xFFFF, 1);
    EXPECT_EQ(m->word(emptyColorWord), 7);
    EXPECT_EQ(send(m.get(), platform::WM_GETDLGCODE), platform::DLGC_STATIC);
}

TEST_F(Meter, UnderThreePixelsShowsNoFilledBandAndNoDivider)
{
    auto m = meter({100, 20});
    // Positions 1 and 2 are too short to show, so the whole bar is the empty band and no pixel on
    // the middle row is black.
    for (platform::WParam position : {1, 2}) {
        send(m.get(), VM_SETPOS, position);
        const QImage image = snapshot(m.get());
        EXPECT_EQ(pixel(image, 0, 10), gray) << position; // the white band's shade strip
        EXPECT_EQ(pixel(image, 2, 10), white) << position;
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(pixel(image, x, 10), black) << position << " at " << x;
    }
}

TEST_F(Meter, NinetyNineKeepsOneUnfilledPixelAndHundredFillsAll)
{
    auto m = meter({100, 20});
    // At 99 the divider stands at x 98 and leaves one empty pixel at x 99, which is all shade
    // strip. At 100 there is no divider at all.
    send(m.get(), VM_SETPOS, 99);
    QImage image = snapshot(m.get());
    EXPECT_EQ(pixel(image, 97, 10), green);
    EXPECT_EQ(pixel(image, 98, 10), black); // the divider
    EXPECT_EQ(pixel(image, 98, 0), black);  // across the full height
    EXPECT_EQ(pixel(image, 99, 10), gray);  // white's shade: the empty band, one pixel wide

    send(m.get(), VM_SETPOS, 100);
    image = snapshot(m.get());
    EXPECT_EQ(pixel(image, 99, 10), green);
    for (int x = 0; x < 100; ++x)
        ASSERT_NE(pixel(image, x, 10), black) << x;
}

TEST_F(Meter, BandsHaveShadeStripsAlongTopAndLeft)
{
    auto m = meter({100, 20});
    send(m.get(), VM_SETPOS, 50); // filled length 50: divider at 50
    QImage image = snapshot(m.get());
    // On a 20-pixel bar the top shade strip is two rows deep and the left strip two columns wide.
    EXPECT_EQ(pixel(image, 10, 0), darkGreen);
    EXPECT_EQ(pixel(image, 10, 1), darkGreen);
    EXPECT_EQ(pixel(image, 10, 2), green);
    EXPECT_EQ(pixel(image, 1, 10), darkGreen);
    EXPECT_EQ(pixel(image, 2, 10), green);
    EXPECT_EQ(pixel(image, 50, 10), black);
    EXPECT_EQ(pixel(image, 52, 10), gray); // left strip of the second band
    EXPECT_EQ(pixel(image, 53, 10), white);

    // A bar three pixels high has one-pixel top strips.
    auto thin = meter({100, 3});
    send(thin.get(), VM_SETPOS, 50);
    image = snapshot(thin.get());
    EXPECT_EQ(pixel(image, 10, 0), darkGreen);
    EXPECT_EQ(pixel(image, 10, 1), green);

    // Colour 9 becomes 7: light gray with a gray shade.
    send(m.get(), VM_SETCOLOR, 9, 0);
    image = snapshot(m.get());
    EXPECT_EQ(pixel(image, 10, 0), gray);
    EXPECT_EQ(pixel(image, 10, 10), lightGray);
}

TEST_F(Meter, VerticalFillsTheBottomShare)
{
    auto m = meter({20, 100}, VMS_VERTICAL);
    // Vertical meters fill from the bottom: at 25 the divider runs along row 75 and the green band
    // lies below it.
    send(m.get(), VM_SETPOS, 25);
    const QImage image = snapshot(m.get());
    EXPECT_EQ(pixel(image, 10, 50), white);
    EXPECT_EQ(pixel(image, 10, 75), black); // 75 x 101 / 100
    EXPECT_EQ(pixel(image, 0, 75), black);
    EXPECT_EQ(pixel(image, 10, 77), darkGreen); // the filled band's top strip
    EXPECT_EQ(pixel(image, 10, 90), green);
    EXPECT_EQ(pixel(image, 0, 90), darkGreen);
}

TEST_F(Meter, NotifiesTheParentAtOnce)
{
    auto m = meter({100, 20}, VMS_NOTIFY);
    // 300 is limited to 100 before notifying. The parent gets VM_POSCHANGED with control id 7 and
    // the new position during the send itself, with no post queue to dispatch.
    send(m.get(), VM_SETPOS, 300);
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0], (Received{VM_POSCHANGED, 7, 100}));

    auto quiet = meter({100, 20});
    send(quiet.get(), VM_SETPOS, 3);
    EXPECT_EQ(parent.received.size(), 1u);
}

TEST_F(Meter, BorderIsDrawnOutsideTheBar)
{
    // WS_BORDER takes a one-pixel black frame from the 102 x 22 window, which leaves the 100 x 20
    // bar inside at (1, 1).
    auto m = meter({102, 22}, platform::WS_BORDER);
    send(m.get(), VM_SETPOS, 100);
    const QImage image = snapshot(m.get());
    EXPECT_EQ(pixel(image, 0, 0), black);
    EXPECT_EQ(pixel(image, 101, 21), black);
    EXPECT_EQ(pixel(image, 1, 1), darkGreen);
    EXPECT_EQ(pixel(image, 100, 20), green);
}

} // namespace
