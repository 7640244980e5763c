#pragma once

// The frame's toolbar: a strip of bitmap push buttons along the top of the
// frame's client area (or down one side), built from a "ToolBarData"
// resource. Window class "OWLToolbar".
//
// The frame creates it as a child of its client area and then, at every
// layout of that area, sends it WM_TOOLBARLAYOUT with wParam 1 and lParam a
// pointer to a QRect holding the client area (in the toolbar's parent's
// coordinates): the toolbar fits itself along the area's edge and answers
// by shrinking the rectangle to what is left. A click posts WM_COMMAND
// (command id, 0) to the frame; a right press posts WM_COMMANDHINT
// (command id, 0) and the right release WM_COMMANDHINT (0, 10). Each
// button is enabled in step with the dispatcher's action of its command.

#include "falvor/toolbar/toolbar_button.h"
#include "platform/ui/message_window.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {
class CommandDispatcher;
}

namespace falvor {

enum class ToolbarOrientation {
    Horizontal = 1, // along the top
    Left = 2,       // down the left side
    Right = 4,      // down the right side
};

class ToolbarWindow : public QWidget, public platform::MessageWindow {
public:
    // Reads the resource and lays the tools out; the window is placed at
    // (-1, -1) of its parent so its border lies just outside the client
    // area. A missing resource gives a toolbar without tools that is
    // failed().
    ToolbarWindow(const QString& resourceName, ToolbarOrientation orientation, platform::WindowHandle frame,
                  platform::CommandDispatcher& commands, QWidget* parent);

    const QString& resourceName() const { return resourceName_; }
    bool failed() const { return failed_; }

    // Lays all tools out again and resizes the window to them.
    void setOrientation(ToolbarOrientation orientation);
    ToolbarOrientation orientation() const { return orientation_; }

    // Sets the state of the first button of that command; the button is
    // redrawn only when its state changes.
    void enableTool(int command, bool enabled);

    // In layout order, rectangles in client coordinates (the window less
    // its one-pixel border).
    const std::vector<std::unique_ptr<Tool>>& tools() const { return tools_; }

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void readResource();
    void followCommands(platform::CommandDispatcher& commands);
    void fitInto(QRect& area, bool move);
    ToolButton* buttonAt(QPoint client) const;
    QPoint toClient(QPointF widgetPoint) const;
    QRect toWidget(QRect client) const;
    // Draws a button pressed or released at once, not at the next repaint.
    void showPressed(ToolButton& button, bool pressed);

    QString resourceName_;
    ToolbarOrientation orientation_;
    platform::WindowHandle frame_;
    std::vector<std::unique_ptr<Tool>> tools_;
    ToolButton* captured_ = nullptr;
    bool failed_ = false;
};

} // namespace falvor
