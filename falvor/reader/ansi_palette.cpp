#include "falvor/reader/ansi_palette.h"

#include "platform/ui/vga_colours.h"

#include <array>

namespace falvor {

QColor ansiColour(TextColour colour)
{
    namespace vga = platform::vga;
    // In palette order; text mode's colour 6 is brown where Windows has
    // olive.
    static const std::array<QColor, textColourCount> palette{
        vga::black, vga::navy, vga::darkGreen, vga::teal, vga::maroon, vga::purple,  vga::brown,  vga::lightGray,
        vga::gray,  vga::blue, vga::green,     vga::cyan, vga::red,    vga::magenta, vga::yellow, vga::white,
    };
    return palette[static_cast<std::size_t>(colour)];
}

} // namespace falvor
