#include "falvor/dialogs/reading_colours.h"

#include <algorithm>

namespace falvor {

ColourChoices colourChoices(RgbColour current)
{
    ColourChoices choices{{readingColours.begin(), readingColours.end()}};
    const auto found = std::ranges::find(choices.items, current);
    choices.selected = static_cast<std::size_t>(found - choices.items.begin());
    if (found == choices.items.end())
        choices.items.push_back(current);
    return choices;
}

} // namespace falvor
