#pragma once

// The OEM fixed font of the lists and the default reader font.

#include <QFont>
#include <QSize>

namespace platform {

// DejaVu Sans Mono sized to a character cell of about 8 x 12 pixels.
QFont oemFixedFont();
// `font` made to lay text out in cells: no shaping, a whole pixel size, a
// fixed-pitch face asked for as one, and letter spacing that makes every
// character's advance exactly `cellWidth` pixels (0: the advance it has,
// rounded). A font chosen in the font dialog and one read back from its
// stored description so give the same columns: n characters, n cells.
QFont cellFont(QFont font, int cellWidth = 0);
// The cell of a fixed font: average character width and line height.
QSize characterCell(const QFont& font);
// The advance of one cell with its fractions, letter spacing included.
double cellAdvance(const QFont& font);

} // namespace platform
