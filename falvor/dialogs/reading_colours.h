#pragma once

// The colours the reading colour lists offer: sixteen fixed ones, and the
// current colour besides when the user's configuration holds another.

#include "falvor/config/rgb_colour.h"

#include <array>
#include <cstddef>
#include <vector>

namespace falvor {

inline constexpr std::array<RgbColour, 16> readingColours{
    RgbColour::fromRgb(255, 255, 255), RgbColour::fromRgb(0, 0, 0),     RgbColour::fromRgb(192, 192, 192),
    RgbColour::fromRgb(128, 128, 128), RgbColour::fromRgb(0, 255, 255), RgbColour::fromRgb(255, 0, 255),
    RgbColour::fromRgb(255, 255, 0),   RgbColour::fromRgb(255, 0, 0),   RgbColour::fromRgb(0, 255, 0),
    RgbColour::fromRgb(0, 0, 255),     RgbColour::fromRgb(0, 0, 128),   RgbColour::fromRgb(0, 128, 128),
    RgbColour::fromRgb(128, 0, 128),   RgbColour::fromRgb(128, 128, 0), RgbColour::fromRgb(128, 0, 0),
    RgbColour::fromRgb(0, 128, 0),
};

struct ColourChoices {
    std::vector<RgbColour> items;
    std::size_t selected = 0; // the current colour's item
};

// The sixteen colours in their order, followed by `current` when it is not
// one of them, so a colour set elsewhere is neither lost nor replaced.
ColourChoices colourChoices(RgbColour current);

} // namespace falvor
