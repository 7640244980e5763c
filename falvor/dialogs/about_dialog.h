#pragma once

// The About box "About2": the "ABOUT" picture in a frame shade, a line
// across the window and an OK button, centred on the main frame.

#include <QRect>

class QWidget;

namespace falvor {

// Where the parts go, for a picture of `picture` size and the margins
// mx, my (an eighth of an inch across and down).
struct AboutLayout {
    QRect shade;    // control 100, around the picture
    QPoint picture; // inside the shade
    QRect line;     // control 101, across the whole width below the shade
    QRect okButton; // control 1, centred below the line
    QSize client;   // the window's client area
};
AboutLayout layoutAbout(QSize picture, int mx, int my);

void showAboutDialog(QWidget* parent);

} // namespace falvor
