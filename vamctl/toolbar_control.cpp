/*
 * Builds and lays out the docking toolbar. The constructor parses the creation bytes, hands them
 * to ButtonControl::setUp and docks once. dock stretches the bar along the parent's edge named by
 * the dock bits, and each resize posts VT_DOCK to repeat that. paintClient draws the background,
 * the black edge lines, the bevelled frame and the buttons into one image and leaves each button's
 * rectangle in rects_. hitTest searches rects_ from the last button back.
 */
#include "vamctl/toolbar_control.h"

#include "vamctl/sample_mode.h"
#include "vamctl/vamctl.h"

#include <QPainter>

namespace vamctl {
namespace {

// Tells the shared button code which toolbar style bits turn on pressed faces, disabled faces,
// momentary buttons and inside-only tracking.
constexpr ButtonStyleBits toolbarBits{VBS_PRESSEDFACES, VBS_DISABLEDFACES, VBS_MOMENTARY, VBS_TRACKINSIDE};
// Child, visible, border, floating, momentary.
constexpr std::uint32_t sampleStyle = 0x50800E04;
// All four Edge bits: 1 + 2 + 4 + 8.
constexpr std::uint32_t allEdges = 15;

// Bits of data_.borders. Each set bit draws a one-pixel black line on that side and adds one pixel
// to that side's inset.
enum Edge : std::uint32_t { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

const QColor lightEdge{255, 255, 255};
const QColor darkEdge{128, 128, 128};

int frameWidth(std::uint32_t style)
{
    // Matches what paintFrame draws: bevels at offsets 0 and 1 for raised or sunken, and at 0 and
    // 2 for ridge or groove. VBS_GROOVE fills the whole mask, so 0x00C0, 0x0140 and 0x0180 match
    // no case and give 0.
    switch (style & frameMask) {
    case VBS_RAISED:
    case VBS_SUNKEN: return 2;
    case VBS_RIDGE:
    case VBS_GROOVE: return 3;
    default: return 0;
    }
}

int edge(std::uint32_t borders, Edge which)
{
    return (borders & which) != 0 ? 1 : 0;
}

// A one-pixel bevel `in` pixels inside `r`: `topLeft` along the left and
// top, `bottomRight` along the right and bottom; corners left out or not.
void bevel(QPainter& p, const QRect& r, int in, const QColor& topLeft, const QColor& bottomRight, bool corners)
{
    // With corners false, each line is one pixel shorter at both ends. With corners true, the
    // bottom and right lines are drawn last and take the bottom-left and top-right corner pixels.
    const QRect b = r.adjusted(in, in, -in, -in);
    const int skip = corners ? 0 : 1;
    p.fillRect(QRect{b.left() + skip, b.top(), b.width() - 2 * skip, 1}, topLeft);
    p.fillRect(QRect{b.left(), b.top() + skip, 1, b.height() - 2 * skip}, topLeft);
    p.fillRect(QRect{b.left() + skip, b.bottom(), b.width() - 2 * skip, 1}, bottomRight);
    p.fillRect(QRect{b.right(), b.top() + skip, 1, b.height() - 2 * skip}, bottomRight);
}

} // namespace

// Each side adds its margin, one pixel if that side's edge line is set, and the frame width.
// Example: margins 2 and 3, borders 5 (left and top) and a raised frame give left 5, top 6, right
// 4 and bottom 5.
FrameInsets toolbarInsets(std::uint32_t style, std::uint32_t borders, int marginX, int marginY)
{
    const int frame = frameWidth(style);
    return {marginX + edge(borders, LeftEdge) + frame, marginY + edge(borders, TopEdge) + frame,
            marginX + edge(borders, RightEdge) + frame, marginY + edge(borders, BottomEdge) + frame};
}

ToolbarControl::ToolbarControl(const platform::CreateParams& params)
    : ButtonControl{params, toolbarBits}
{
    ButtonsCreateData data = toolbarFromBytes(params.creationData);
    // An empty button list in the resource editor gets sample buttons, all four edge lines and the
    // sample style.
    if (data.buttons.empty() && inResourceEditor(parentWidget())) {
        addSampleButtons(data);
        data.borders = allEdges;
        setStyle(sampleStyle);
    }
    setUp(std::move(data), params.bitmaps);
    dock();
}

platform::MessageResult ToolbarControl::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                      platform::LParam lParam)
{
    platform::MessageResult result = 0;
    if (message == VT_SELCHANGED) // a notification, never a question, here
        return defaultProcedure(message, wParam, lParam);
    if (handleButtonMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    // Returns the selected button's id, or 0 when no button is selected.
    case VT_GETSELID: return selected() == -1 ? 0 : data_.buttons[static_cast<std::size_t>(selected())].id;
    case VT_GETBORDERS: return data_.borders;
    // Only stores the new bits. Insets and lines follow at the next dock or paint.
    case VT_SETBORDERS: data_.borders = static_cast<std::uint32_t>(lParam); return 0;
    case VT_DOCK: dock(); return 0;
    default: return defaultProcedure(message, wParam, lParam);
    }
}

void ToolbarControl::resizeEvent(QResizeEvent* event)
{
    ButtonControl::resizeEvent(event);
    // The message is posted, so the re-dock runs from the queue after this resize. A floating bar,
    // or one with no buttons, keeps its size.
    if (count() > 0 && (style() & dockMask) != VBS_FLOAT)
        platform::postMessage(handle(), VT_DOCK, 0, 0);
}

void ToolbarControl::dock()
{
    const std::uint32_t docking = style() & dockMask;
    if (count() == 0 || docking == VBS_FLOAT || parentWidget() == nullptr)
        return;
    const auto* parentControl = dynamic_cast<const ControlWindow*>(parentWidget());
    const QSize parentClient = parentControl != nullptr ? parentControl->clientSize() : parentWidget()->size();
    const QSize own = clientSize();
    const FrameInsets insets = toolbarInsets(style(), data_.borders, data_.marginX, data_.marginY);
    const bool fixed = (style() & VBS_FIXEDPOS) != 0;
    // Thickness of the bar. With fixed positions the current height or width is kept; otherwise it
    // is one cell plus the insets on both sides. Example: cell height 24 with insets 5 and 4 gives
    // a top bar 33 pixels high across the parent's whole width.
    const int across = fixed ? own.height() : data_.cellHeight + insets.top + insets.bottom;
    const int down = fixed ? own.width() : data_.cellWidth + insets.left + insets.right;
    QRect place;
    switch (docking) {
    case VBS_DOCKTOP: place = {0, 0, parentClient.width(), across}; break;
    case VBS_DOCKBOTTOM: place = {0, parentClient.height() - across, parentClient.width(), across}; break;
    case VBS_DOCKLEFT: place = {0, 0, down, parentClient.height()}; break;
    case VBS_DOCKRIGHT: place = {parentClient.width() - down, 0, down, parentClient.height()}; break;
    default: return; // 0x0600, 0x0A00 and 0x0C00 name no edge: stay put
    }
    // While setGeometry runs, the style reads floating, so a resize event it raises posts no
    // further VT_DOCK.
    const std::uint32_t kept = style();
    setStyle((kept & ~dockMask) | VBS_FLOAT);
    setGeometry(place);
    update();
    setStyle(kept);
}

void ToolbarControl::paintEdges(QImage& image, QRect& inside) const
{
    QPainter p{&image};
    const QRect r = image.rect();
    const std::uint32_t b = data_.borders;
    // A line is drawn only for each set bit, and inside shrinks by one pixel on exactly those
    // sides.
    if ((b & LeftEdge) != 0)
        p.fillRect(QRect{r.left(), r.top(), 1, r.height()}, Qt::black);
    if ((b & RightEdge) != 0)
        p.fillRect(QRect{r.right(), r.top(), 1, r.height()}, Qt::black);
    if ((b & TopEdge) != 0)
        p.fillRect(QRect{r.left(), r.top(), r.width(), 1}, Qt::black);
    if ((b & BottomEdge) != 0)
        p.fillRect(QRect{r.left(), r.bottom(), r.width(), 1}, Qt::black);
    inside = r.adjusted(edge(b, LeftEdge), edge(b, TopEdge), -edge(b, RightEdge), -edge(b, BottomEdge));
}

void ToolbarControl::paintFrame(QImage& image, const QRect& inside) const
{
    QPainter p{&image};
    // Raised draws two nested bevels with light on the top-left, and sunken draws them with dark
    // on the top-left. Ridge and groove leave a one-pixel gap between two bevels of opposite
    // colours and skip the corners.
    switch (style() & frameMask) {
    case VBS_RAISED:
        bevel(p, inside, 0, lightEdge, darkEdge, true);
        bevel(p, inside, 1, lightEdge, darkEdge, true);
        break;
    case VBS_SUNKEN:
        bevel(p, inside, 0, darkEdge, lightEdge, true);
        bevel(p, inside, 1, darkEdge, lightEdge, true);
        break;
    case VBS_RIDGE:
        bevel(p, inside, 0, lightEdge, darkEdge, false);
        bevel(p, inside, 2, darkEdge, lightEdge, false);
        break;
    case VBS_GROOVE:
        bevel(p, inside, 0, darkEdge, lightEdge, false);
        bevel(p, inside, 2, lightEdge, darkEdge, false);
        break;
    default: break;
    }
}

void ToolbarControl::paintClient(QPainter& painter)
{
    QImage image = backgroundImage();
    QRect inside;
    paintEdges(image, inside);
    paintFrame(image, inside);

    const QSize client = clientSize();
    const FrameInsets insets = toolbarInsets(style(), data_.borders, data_.marginX, data_.marginY);
    const std::uint32_t docking = style() & dockMask;
    const bool fixed = (style() & VBS_FIXEDPOS) != 0;
    Grid grid;
    grid.cellWidth = data_.cellWidth;
    grid.cellHeight = data_.cellHeight;
    grid.originX = insets.left;
    grid.originY = insets.top;
    grid.columns = cellsAcross(client.width() + 1 - insets.left - insets.right, data_.cellWidth);
    grid.rows = cellsAcross(client.height() + 1 - insets.top - insets.bottom, data_.cellHeight);
    // Top and bottom bars place buttons row first. Left, right and floating bars use the other
    // order.
    grid.rowFirst = docking == VBS_DOCKTOP || docking == VBS_DOCKBOTTOM;
    // Right and bottom edges of the button area count as inside.
    const QRect area{QPoint{insets.left, insets.top},
                     QPoint{client.width() - insets.right, client.height() - insets.bottom}};

    std::vector<PlacedButton> buttons = placementInput();
    // With VBS_FIXEDPOS, each button goes at its stored x and y, measured from the inner corner of
    // the frame.
    if (fixed) {
        for (int i = 0; i < count(); ++i) {
            const GridButton& entry = data_.buttons[static_cast<std::size_t>(i)];
            buttons[static_cast<std::size_t>(i)].fixedAt = std::pair{entry.x + insets.left, entry.y + insets.top};
        }
    }
    const int placed = placeButtons(grid, buttons, rects_);
    for (int i = 0; i < placed; ++i) {
        const Rect& r = rects_[static_cast<std::size_t>(i)];
        // A button with no face, or whose rectangle is not wholly inside the area, is not drawn,
        // but its rectangle stays in rects_.
        if (!buttons[static_cast<std::size_t>(i)].face || !area.contains(r.left, r.top) || !area.contains(r.right, r.bottom))
            continue;
        drawButton(image, i);
        // In grid layout, the top-left corner of the placed rectangle is written back to the
        // button's x and y.
        if (!fixed) {
            GridButton& entry = data_.buttons[static_cast<std::size_t>(i)];
            entry.x = static_cast<std::int16_t>(r.left);
            entry.y = static_cast<std::int16_t>(r.top);
        }
    }
    painter.drawImage(0, 0, image);
}

int ToolbarControl::hitTest(QPoint at) const
{
    // The button drawn last wins where fixed positions overlap.
    for (int i = count() - 1; i >= 0; --i) {
        if (rects_[static_cast<std::size_t>(i)].contains(at.x(), at.y()))
            return i;
    }
    return -1;
}

} // namespace vamctl
