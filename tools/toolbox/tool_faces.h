#pragma once

// The palette's button faces, drawn by code: id n is the face of action n,
// id n + 2000 the same button pressed.

#include <QImage>

namespace toolbox {

inline constexpr int faceSize = 24;

// A null image for an id that has no face.
QImage toolFace(int id);

} // namespace toolbox
