#pragma once

// "vamToolbox": a floating palette of bitmap buttons on a grid, latching
// (one stays selected) or momentary (VTS_MOMENTARY), that can keep itself
// just large enough for its visible buttons (VTS_AUTOSIZE) and trims its
// system menu to the commands it supports, "Hide" among them.

#include "vamctl/button_control.h"

namespace vamctl {

class ToolboxControl : public ButtonControl {
public:
    explicit ToolboxControl(const platform::CreateParams& params);

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void paintClient(QPainter& painter) override;
    int hitTest(QPoint at) const override;
    QImage iconImage() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildSystemMenu();
    void autoSize();
    void resizeToGrid(int rows, int columns);
};

} // namespace vamctl
