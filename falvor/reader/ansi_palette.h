#pragma once

// The colours of PC text mode as the ANSI viewer paints them.

#include "falvor/reader/ansi_grid.h"

#include <QColor>

namespace falvor {

QColor ansiColour(TextColour colour);

} // namespace falvor
