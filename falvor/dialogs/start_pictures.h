#pragma once

// The two pictures of the start-up splash and the About box, drawn by
// code in the 16 colours of the standard VGA palette: "Marquee16"
// (474 x 128) and "ABOUT" (288 x 240).

#include <QImage>
#include <QString>

namespace falvor {

inline constexpr QSize marqueeSize{474, 128};
inline constexpr QSize aboutPictureSize{288, 240};

// The picture of that name (matched without regard to case); a null image
// for any other name.
QImage startPicture(const QString& name);

} // namespace falvor
