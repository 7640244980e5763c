#pragma once

// "vamToolbar": a strip of bitmap buttons that docks along an edge of its
// parent's client area (or floats), with optional edge lines, a raised,
// sunken, ridge or groove frame, and buttons on a grid or at fixed
// positions. Buttons behave as the toolbox's do.

#include "vamctl/button_control.h"

namespace vamctl {

// Space between the client edge and the button area on each side.
FrameInsets toolbarInsets(std::uint32_t style, std::uint32_t borders, int marginX, int marginY);

class ToolbarControl : public ButtonControl {
public:
    explicit ToolbarControl(const platform::CreateParams& params);

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void paintClient(QPainter& painter) override;
    int hitTest(QPoint at) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dock();
    void paintEdges(QImage& image, QRect& inside) const;
    void paintFrame(QImage& image, const QRect& inside) const;
};

} // namespace vamctl
