#pragma once

// What every control of the library shares: the frame its window style
// asks for (a one-pixel border, a thick sizing frame, a small caption with
// a system-menu box and a minimize box), the client area inside it, the
// system menu, and the default handling of the system commands (move,
// size, minimize to the class icon, restore). A control paints only its
// client area and sees mouse events in client coordinates.

#include "platform/ui/window_class.h"
#include "vamctl/system_menu.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace vamctl {

// Pixels of the frame parts.
inline constexpr int borderWidth = 1;
inline constexpr int thickFrameWidth = 3;
inline constexpr int captionHeight = 14; // title bar and the line under it
inline constexpr int iconSize = 32;

// Frame insets for a window style.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
FrameInsets frameInsets(std::uint32_t style);

enum class MouseAction { Down, DoubleClick, Move, Up };

class ControlWindow : public platform::ClassWindow {
public:
    explicit ControlWindow(const platform::CreateParams& params);

    // The client area in widget coordinates, and its size.
    QRect clientRect() const;
    QSize clientSize() const { return clientRect().size(); }
    // The window size whose client area has this size, for the current style.
    QSize windowSizeFor(QSize client) const;

    const SystemMenu& systemMenu() const { return systemMenu_; }
    bool isIconic() const { return iconic_; }
    bool captionActive() const { return captionActive_; }

protected:
    virtual void paintClient(QPainter& painter) = 0;
    virtual void clientMouse(MouseAction action, QPoint at) = 0;
    // The picture shown while minimized; null for none.
    virtual QImage iconImage() const { return {}; }

    SystemMenu& mutableSystemMenu() { return systemMenu_; }
    // Repaints now, without erasing first.
    void repaintNow();
    // Handles the standard messages the way the system's default window
    // procedure does: WM_NCACTIVATE, WM_SYSCOMMAND (move, size, minimize,
    // restore), WM_GETDLGCODE; 0 for anything else.
    platform::MessageResult defaultProcedure(platform::MessageId message, platform::WParam wParam,
                                             platform::LParam lParam);

    void paintEvent(QPaintEvent* event) final;
    void mousePressEvent(QMouseEvent* event) final;
    void mouseDoubleClickEvent(QMouseEvent* event) final;
    void mouseMoveEvent(QMouseEvent* event) final;
    void mouseReleaseEvent(QMouseEvent* event) final;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Tracking { None, Moving, Sizing };

    void paintFrame(QPainter& painter) const;
    void paintIcon(QPainter& painter) const;
    QRect captionRect() const;
    QRect systemBoxRect() const;
    QRect minimizeBoxRect() const;
    void showSystemMenu();
    void startTracking(Tracking tracking, QPoint globalAt, bool byDrag);
    void endTracking(bool keep);
    void minimize();
    void restore();
    bool mouseOnFrame(QMouseEvent* event);

    SystemMenu systemMenu_ = SystemMenu::standard();
    bool captionActive_ = false;
    bool iconic_ = false;
    QRect restoredGeometry_;
    Tracking tracking_ = Tracking::None;
    QPoint trackStart_;
    QRect trackGeometry_; // what pointer movements are added to
    QRect trackRestore_;  // where Esc puts the window back
    bool trackedByDrag_ = false;
};

} // namespace vamctl
