#pragma once

// The sixteen colours of the VGA palette, which the controls, their faces
// and the start-up pictures are drawn in (and their tests check pixels
// against), named once.

#include <QColor>

namespace platform::vga {

inline const QColor black{0, 0, 0};
inline const QColor navy{0, 0, 128};
inline const QColor darkGreen{0, 128, 0};
inline const QColor teal{0, 128, 128};
inline const QColor maroon{128, 0, 0};
inline const QColor purple{128, 0, 128};
inline const QColor olive{128, 128, 0};
inline const QColor brown{128, 64, 0}; // PC text mode's colour 6, in place of olive
inline const QColor gray{128, 128, 128};
inline const QColor lightGray{192, 192, 192};
inline const QColor blue{0, 0, 255};
inline const QColor green{0, 255, 0};
inline const QColor cyan{0, 255, 255};
inline const QColor red{255, 0, 0};
inline const QColor magenta{255, 0, 255};
inline const QColor yellow{255, 255, 0};
inline const QColor white{255, 255, 255};

} // namespace platform::vga
