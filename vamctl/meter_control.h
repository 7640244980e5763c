#pragma once

// "vamMeterControl": a bar showing a percentage, filled from the left (or
// from the bottom with VMS_VERTICAL) in one colour on another. Its state
// is its three window words: FilledColor (0), EmptyColor (2), Position (4).

#include "vamctl/control_window.h"

namespace vamctl {

// Face and shade colour of colour number c (0-7) from the fixed table of
// 15 colours: face entry c, shade entry (c mod 7) + 8.
QColor meterFaceColor(int colorNumber);
QColor meterShadeColor(int colorNumber);

class MeterControl : public ControlWindow {
public:
    explicit MeterControl(const platform::CreateParams& params);

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    void paintClient(QPainter& painter) override;
    void clientMouse(MouseAction, QPoint) override {}

private:
    void setPosition(platform::WParam position);
    void setColor(platform::WParam colorNumber, platform::LParam which);
};

} // namespace vamctl
