#pragma once

// Button faces a test program supplies: one plain colour per id, 24 x 24,
// except id 2 (24 x 48) and id 3 (48 x 24). A face id + 2000 is supplied
// only for id 9, so other pressed faces fall back to inverting.

#include "control_fixture.h"
#include "vamctl/create_data.h"

namespace vamctl_test {

inline QColor faceColor(int id)
{
    const QColor c = QColor::fromHsv((id * 37) % 360, 255, 200);
    return {c.red(), c.green(), c.blue()};
}

inline const QColor pressedNine{10, 20, 30};

inline QImage testFace(int id)
{
    if (id == 2009) {
        QImage pressed{24, 24, QImage::Format_RGB32};
        pressed.fill(pressedNine);
        return pressed;
    }
    if (id < 1 || id > 50)
        return {};
    QImage face{id == 3 ? 48 : 24, id == 2 ? 48 : 24, QImage::Format_RGB32};
    face.fill(faceColor(id));
    return face;
}

inline QColor inverted(const QColor& c)
{
    return {255 - c.red(), 255 - c.green(), 255 - c.blue()};
}

inline vamctl::ButtonsCreateData buttons(std::initializer_list<std::uint16_t> ids, std::uint8_t cell = 24,
                                         std::uint8_t margin = 0)
{
    vamctl::ButtonsCreateData data;
    data.cellWidth = cell;
    data.cellHeight = cell;
    data.marginX = margin;
    data.marginY = margin;
    for (std::uint16_t id : ids)
        data.buttons.push_back({id, 0, 0});
    return data;
}

} // namespace vamctl_test
