/*
 * Builds and runs the modal About box. layoutAbout works out every rectangle from the picture's
 * size and an eighth-of-an-inch margin. showAboutDialog creates the picture, shade, line and OK
 * button, places them by that layout and centres the window on its parent.
 */
#include "falvor/dialogs/about_dialog.h"

#include "falvor/dialogs/about_picture.h"
#include "falvor/dialogs/picture_box_parts.h"
#include "falvor/dialogs/splash_window.h"
#include "falvor/dialogs/start_pictures.h"
#include "platform/ui/user_dialogs.h"

#include <QDialog>
#include <QFrame>

namespace falvor {

AboutLayout layoutAbout(QSize picture, int mx, int my)
{
    AboutLayout layout;
    // The shade sits one margin in from the corner and adds a margin on each side of the picture:
    // for a 200x100 picture with mx = my = 10, it is 220x120 at (10,10), the picture sits at
    // (20,20) and the window is 240 wide.
    layout.shade = QRect{QPoint{mx, my}, QSize{picture.width() + 2 * mx, picture.height() + 2 * my}};
    layout.picture = QPoint{2 * mx, 2 * my};
    const int width = layout.shade.width() + 2 * mx;
    // The line runs a pixel past both edges, so no end of it shows.
    layout.line = QRect{-1, layout.shade.bottom() + 1 + my, width + 2, 2};
    layout.okButton = QRect{QPoint{(width - pictureOkSize.width()) / 2, layout.line.bottom() + 1 + my}, pictureOkSize};
    layout.client = QSize{width, layout.okButton.bottom() + 1 + my};
    return layout;
}

void showAboutDialog(QWidget* parent)
{
    QDialog about{parent};
    about.setObjectName(QStringLiteral("About2"));
    about.setWindowTitle(QStringLiteral("About"));
    auto* picture = new AboutPicture{QStringLiteral("ABOUT"), &about};
    picture->setFallbackSize(aboutPictureSize);
    const QSize margin = eighthOfAnInch(about);
    const AboutLayout layout = layoutAbout(picture->size(), margin.width(), margin.height());
    addFrameShade(about, layout.shade)->lower();
    addLineShade(about, layout.line);
    addOkButton(about, layout.okButton);
    picture->move(layout.picture);
    picture->raise();
    about.setFixedSize(layout.client);
    if (parent != nullptr)
        about.move(parent->geometry().center() - QPoint{layout.client.width() / 2, layout.client.height() / 2});
    platform::execDialog(about);
}

} // namespace falvor
