#pragma once

// The start-up splash (dialog "Splash"): a window without caption showing
// the "Marquee16" picture. Its frame shade, line and OK button lie just
// outside the visible area, so only the picture shows. The main frame
// shows it at its first paint and destroys it at its first timer tick.

#include <QDialog>
#include <QRect>

namespace falvor {

class AboutPicture;

// Where the parts go, for a picture of `picture` size and the margins
// mx, my (an eighth of an inch across and down).
struct SplashLayout {
    QRect shade;       // control 100
    QSize client;      // the visible window: the shade less 2 mx each way
    QPoint picture;    // at the client area's corner when mx equals my
    QRect line;        // control 101, below the shade
    QRect okButton;    // control 1, below the line
};
SplashLayout layoutSplash(QSize picture, int mx, int my);

// An eighth of an inch of this screen, across and down.
QSize eighthOfAnInch(const QWidget& widget);

class SplashWindow : public QDialog {
public:
    explicit SplashWindow(QWidget* frame);

    AboutPicture* picture() const { return picture_; }

private:
    AboutPicture* picture_;
};

} // namespace falvor
