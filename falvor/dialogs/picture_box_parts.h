#pragma once

// The parts the splash and the About box share around their picture: the
// frame shade (control 100), the line shade (101) and the OK button (1).

#include <QRect>

class QFrame;
class QPushButton;
class QDialog;
class QWidget;

namespace falvor {

inline constexpr int pictureOkId = 1;
inline constexpr int pictureFrameShadeId = 100;
inline constexpr int pictureLineShadeId = 101;
inline constexpr QSize pictureOkSize{72, 24};

// A sunken box (the frame shade) or line at `geometry`.
QFrame* addFrameShade(QWidget& parent, const QRect& geometry);
QFrame* addLineShade(QWidget& parent, const QRect& geometry);
// The OK button at `geometry`; it accepts `dialog`.
QPushButton* addOkButton(QDialog& dialog, const QRect& geometry);

} // namespace falvor
