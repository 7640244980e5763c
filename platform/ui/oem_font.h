#pragma once

// The OEM fixed font of the lists and the default reader font.

#include <QFont>
#include <QSize>

namespace platform {

// DejaVu Sans Mono sized to a character cell of about 8 x 12 pixels.
QFont oemFixedFont();
// The cell of a fixed font: average character width and line height.
QSize characterCell(const QFont& font);
// The advance of one cell with its fractions, letter spacing included.
double cellAdvance(const QFont& font);

} // namespace platform
