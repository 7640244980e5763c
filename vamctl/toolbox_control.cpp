/*
 * Runs the floating toolbox. The constructor parses the creation bytes, sets up the shared button
 * code, fits the window to its buttons and trims the system menu. Each resize posts VT_FIT, which
 * refits the window while VTS_AUTOSIZE is set. paintClient lays the buttons on a grid inside the
 * margins and fills rects_, which hitTest searches in button order.
 */
#include "vamctl/toolbox_control.h"

#include "vamctl/library_bitmaps.h"
#include "vamctl/sample_mode.h"
#include "vamctl/vamctl.h"

#include <QPainter>

namespace vamctl {
namespace {

// Same four behaviours as the toolbar, but taken from different bit values.
constexpr ButtonStyleBits toolboxBits{VTS_PRESSEDFACES, VTS_DISABLEDFACES, VTS_MOMENTARY, VTS_TRACKINSIDE};
// Child, visible, caption, system menu, momentary, row first.
constexpr std::uint32_t sampleStyle = 0x50C80041;

} // namespace

ToolboxControl::ToolboxControl(const platform::CreateParams& params)
    : ButtonControl{params, toolboxBits}
{
    ButtonsCreateData data = toolboxFromBytes(params.creationData);
    if (data.buttons.empty() && inResourceEditor(parentWidget())) {
        addSampleButtons(data);
        setStyle(sampleStyle);
    }
    setUp(std::move(data), params.bitmaps);
    autoSize();
    if ((style() & platform::WS_SYSMENU) != 0)
        rebuildSystemMenu();
    procedure(platform::WM_NCACTIVATE, 1, 0);
}

void ToolboxControl::rebuildSystemMenu()
{
    // Positions assume the nine-item standard menu. After these steps it holds Restore, Hide,
    // Move, Size and Minimize; Maximize, Close and Switch To are gone.
    SystemMenu& menu = mutableSystemMenu();
    menu.replace(0, "Restore", SC_RESTORE);
    menu.replace(1, "Hide", hideCommand);
    menu.replace(2, "Move", SC_MOVE);
    menu.replace(3, "Size", SC_SIZE);
    menu.replace(4, "Minimize", SC_MINIMIZE);
    for (int position : {8, 7, 6, 5})
        menu.remove(position);
    // Highest position first, so the positions of the rest stay valid.
    if ((style() & platform::WS_MINIMIZEBOX) == 0)
        menu.remove(4);
    // Example: with a thick frame but no minimize box and no VTS_HIDEITEM, only Move and Size
    // remain.
    if ((style() & platform::WS_THICKFRAME) == 0)
        menu.remove(3);
    if ((style() & VTS_HIDEITEM) == 0)
        menu.remove(1);
    if ((style() & platform::WS_MINIMIZEBOX) == 0)
        menu.remove(0);
}

platform::MessageResult ToolboxControl::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                      platform::LParam lParam)
{
    platform::MessageResult result = 0;
    if (handleButtonMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case VT_SELCHANGED:
        // The toolbox answers this with the selected button's id, or 0 when none is selected.
        return selected() == -1 ? 0 : data_.buttons[static_cast<std::size_t>(selected())].id;
    // Rows come from buttonIndex(wParam) and columns from the low 16 bits of lParam.
    case VT_SETGRID: resizeToGrid(buttonIndex(wParam), static_cast<int>(lParam & 0xFFFF)); return 0;
    case VT_FIT: autoSize(); return 0;
    case platform::WM_SYSCOMMAND:
        // The window is hidden first, then the parent is sent VT_HIDDEN with this control's id in
        // wParam.
        if (wParam == hideCommand) {
            hide();
            platform::sendMessage(platform::handleOf(parentWidget()), VT_HIDDEN,
                                  static_cast<platform::WParam>(controlId()), 0);
            return 0;
        }
        return defaultProcedure(message, wParam, lParam);
    default: return defaultProcedure(message, wParam, lParam);
    }
}

void ToolboxControl::resizeEvent(QResizeEvent* event)
{
    ButtonControl::resizeEvent(event);
    // Every resize queues a refit, which autoSize ignores unless VTS_AUTOSIZE is set.
    platform::postMessage(handle(), VT_FIT, 0, 0);
}

void ToolboxControl::autoSize()
{
    // A cell height of 0 gives no grid to fit; minimised, the icon keeps its size.
    if (count() == 0 || (style() & VTS_AUTOSIZE) == 0 || isIconic() || data_.cellHeight == 0)
        return;
    const QSize client = clientSize();
    const GridSize grid = autoSizeGrid(client.width() + 1 - 2 * data_.marginX, client.height() + 1 - 2 * data_.marginY,
                                       data_.cellWidth, data_.cellHeight, visibleCount(),
                                       (style() & VTS_ROWFIRST) != 0);
    resizeToGrid(grid.rows, grid.columns);
}

void ToolboxControl::resizeToGrid(int rows, int columns)
{
    if (isIconic())
        return;
    // Example: margins 2 and 3 rows of 4 cells of 24 by 22 give a 100 by 70 client area.
    // windowSizeFor turns that into the window size, and the position stays the same.
    const QSize client{2 * data_.marginX + columns * data_.cellWidth, 2 * data_.marginY + rows * data_.cellHeight};
    const std::uint32_t kept = style();
    setStyle(kept & ~VTS_AUTOSIZE);
    setGeometry(QRect{pos(), windowSizeFor(client)});
    setStyle(kept);
}

void ToolboxControl::paintClient(QPainter& painter)
{
    QImage image = backgroundImage();
    const QSize client = clientSize();
    Grid grid;
    grid.cellWidth = data_.cellWidth;
    grid.cellHeight = data_.cellHeight;
    grid.originX = data_.marginX;
    grid.originY = data_.marginY;
    grid.columns = cellsAcross(client.width() + 1 - 2 * data_.marginX, data_.cellWidth);
    grid.rows = cellsAcross(client.height() + 1 - 2 * data_.marginY, data_.cellHeight);
    grid.rowFirst = (style() & VTS_ROWFIRST) != 0;
    const std::vector<PlacedButton> buttons = placementInput();
    const int placed = placeButtons(grid, buttons, rects_);
    for (int i = 0; i < placed; ++i) {
        // Buttons with no face are placed but not drawn.
        if (buttons[static_cast<std::size_t>(i)].face)
            drawButton(image, i);
    }
    // One block transfer: pressing and tracking do not flicker.
    painter.drawImage(0, 0, image);
}

int ToolboxControl::hitTest(QPoint at) const
{
    // The first button in index order whose rectangle holds the point wins; -1 when none does.
    for (int i = 0; i < count(); ++i) {
        if (rects_[static_cast<std::size_t>(i)].contains(at.x(), at.y()))
            return i;
    }
    return -1;
}

QImage ToolboxControl::iconImage() const
{
    return libraryIcon(toolboxIcon);
}

} // namespace vamctl
