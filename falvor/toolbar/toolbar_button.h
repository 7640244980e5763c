#pragma once

// The tools of a toolbar: bitmap push buttons and the spacers between
// them. They are not windows of their own; the toolbar places them, hits
// them with the mouse and has them draw into its client area.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace falvor {

class ToolButton;

class Tool {
public:
    virtual ~Tool() = default;

    // How far the tool advances the layout, across and down.
    virtual QSize extent() const = 0;
    virtual ToolButton* asButton() { return nullptr; }
    virtual const ToolButton* asButton() const { return nullptr; }

    void placeAt(QPoint topLeft) { topLeft_ = topLeft; }
    // The tool's rectangle in toolbar client coordinates.
    QRect rect() const { return {topLeft_, extent()}; }

private:
    QPoint topLeft_;
};

// Room between groups of buttons: as tall as it is wide, never hit, never
// drawn.
class ToolSpacer final : public Tool {
public:
    explicit ToolSpacer(int width) : width_{width} {}

    QSize extent() const override { return {width_, width_}; }

private:
    int width_;
};

class ToolButton final : public Tool {
public:
    // `face` is an opaque picture; the button is 4 pixels wider and taller.
    ToolButton(QImage face, int command);

    QSize extent() const override { return face_.size() + QSize{4, 4}; }
    ToolButton* asButton() override { return this; }
    const ToolButton* asButton() const override { return this; }

    int command() const { return command_; }
    bool contains(QPoint client) const { return rect().contains(client); }

    bool isEnabled() const { return enabled_; }
    // Answers whether the state changed. A disabled button never looks
    // pressed.
    bool setEnabled(bool enabled);

    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed && enabled_; }

    // What drawing the button touches: its rectangle and the frame line
    // it shares with its right and lower neighbours.
    QRect paintedRect() const { return rect().adjusted(0, 0, 1, 1); }

    // Draws the button into the toolbar's client image. A disabled face is
    // combined with the graying pattern as destination AND (pattern OR
    // source), so the light gray shows through where the pattern is white.
    void paint(QImage& client) const;

private:
    QImage face_;
    int command_;
    bool enabled_ = true;
    bool pressed_ = false;
};

} // namespace falvor
