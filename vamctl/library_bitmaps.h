#pragma once

// The library's own pictures, drawn by code: bitmap 1 (the 8 x 8 pattern
// that greys a disabled button), the sample button faces 100-113 (24 x 24;
// 101 is 24 x 48, 102 is 48 x 24) with their pressed faces 2100-2113, and
// icon 2, the toolbox's class icon (32 x 32).

#include <QImage>

namespace vamctl {

inline constexpr int disabledPatternBitmap = 1;
inline constexpr int firstSampleFace = 100;
inline constexpr int lastSampleFace = 113;
inline constexpr int pressedFaceOffset = 2000;
inline constexpr int disabledFaceOffset = 4000;
inline constexpr int toolboxIcon = 2;

// A null image for an id the library does not have.
QImage libraryBitmap(int id);
QImage libraryIcon(int id);

} // namespace vamctl
