#pragma once

// "User Options" as data: the general, read-window and packet switches,
// the rubber stamp text, the days to keep packets and the three reading
// colours.

#include "falvor/dialogs/option_fields.h"

#include <array>

namespace falvor::user_options {

inline constexpr int generalGroup = 104;
inline constexpr int packetGroup = 113;
inline constexpr int colourHighlightingCheck = 106;
inline constexpr int daysEdit = 114;
inline constexpr std::size_t maxDaysLength = 19;

// "General Options", beside the rubber stamp.
extern const std::array<FlagField, 5> generalFlags;
// "Read Window", beside the colour lists.
extern const std::array<FlagField, 7> readFlags;
// Turns the colour lists and their labels on and off as it is clicked.
extern const FlagField colourHighlighting;
extern const FlagField renameQwk;

extern const TextField rubberStamp;

// Quote, main text and background colour, in that order; with their
// labels they follow "Color Highlighting".
extern const std::array<ColourField, 3> colours;

} // namespace falvor::user_options
