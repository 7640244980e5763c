#include "falvor/dialogs/about_dialog.h"
#include "falvor/dialogs/about_picture.h"
#include "falvor/dialogs/progress_dialogs.h"
#include "falvor/dialogs/splash_window.h"
#include "falvor/dialogs/start_pictures.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "platform/ui/window_class.h"
#include "tests/platform_ui/qt_app.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

using namespace falvor;

namespace {

TEST(StartPictures, BothHaveTheirSizeAndOnlyVgaColours)
{
    qtApp();
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c : {Case{"Marquee16", {474, 128}}, Case{"about", {288, 240}}}) {
        const QImage picture = startPicture(QString::fromLatin1(c.name));
        EXPECT_EQ(picture.size(), c.size) << c.name;
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        }
        EXPECT_LE(colours.size(), 16u) << c.name;
        EXPECT_GE(colours.size(), 4u) << c.name;
    }
    EXPECT_TRUE(startPicture("Splash").isNull());
}

TEST(AboutPicture, SizesItselfAndFailsForAnUnknownPicture)
{
    qtApp();
    QWidget parent;
    AboutPicture about{"ABOUT", &parent};
    EXPECT_EQ(about.status(), 0);
    EXPECT_EQ(about.size(), QSize(288, 240));
    EXPECT_EQ(platform::windowClassName(&about), "OWLAboutBitmap");

    AboutPicture missing{"Nothing", &parent};
    EXPECT_EQ(missing.status(), -1);
    missing.setFallbackSize({100, 40});
    const QImage shown = missing.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(100, 40));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
}

TEST(Splash, LayoutShowsExactlyThePicture)
{
    // 96 pixels per inch: an eighth is 12 pixels.
    const SplashLayout layout = layoutSplash({474, 128}, 12, 12);
    EXPECT_EQ(layout.shade, QRect(12, 12, 498, 152));
    EXPECT_EQ(layout.client, QSize(474, 128));
    EXPECT_EQ(layout.picture, QPoint(0, 0));
    EXPECT_GE(layout.line.top(), layout.client.height()); // out of sight
    EXPECT_GE(layout.okButton.top(), layout.client.height());
    EXPECT_EQ(layout.line.left(), -1);
    EXPECT_EQ(layout.line.width(), 476);
}

TEST(Splash, WindowHoldsTheMarqueeAndItsNumberedParts)
{
    qtApp();
    QWidget frame;
    SplashWindow splash{&frame};
    EXPECT_EQ(splash.objectName(), "Splash");
    EXPECT_FALSE(splash.isModal());
    EXPECT_EQ(splash.picture()->size(), QSize(474, 128));
    EXPECT_NE(platform::findControl<QPushButton>(&splash, 1), nullptr);
    EXPECT_NE(platform::findControl<QFrame>(&splash, 100), nullptr);
    EXPECT_NE(platform::findControl<QFrame>(&splash, 101), nullptr);
    const QSize eighth = eighthOfAnInch(splash);
    if (eighth.width() == eighth.height()) {
        EXPECT_EQ(splash.size(), QSize(474, 128));
    }
}

TEST(About, LayoutFramesThePictureAboveTheLineAndCentredOk)
{
    const AboutLayout layout = layoutAbout({288, 240}, 12, 12);
    EXPECT_EQ(layout.shade, QRect(12, 12, 312, 264));
    EXPECT_EQ(layout.picture, QPoint(24, 24));
    EXPECT_EQ(layout.client.width(), 336);
    EXPECT_EQ(layout.line, QRect(-1, 288, 338, 2));
    EXPECT_EQ(layout.okButton.left(), (336 - layout.okButton.width()) / 2);
    EXPECT_EQ(layout.okButton.top(), layout.line.bottom() + 1 + 12);
    EXPECT_EQ(layout.client.height(), layout.okButton.bottom() + 1 + 12);
}

TEST(ProgressDialogs, NeedTheMeterClassAndCarryItsCreationData)
{
    qtApp();
    if (!platform::isWindowClassRegistered("vamMeterControl")) {
        EXPECT_EQ(createProgressDialog(ProgressDialogKind::MeterStat, nullptr), nullptr);
        // A stand-in for the library's meter, as a program that loaded it would have.
        platform::registerWindowClass({"vamMeterControl", 0, 6, [](const platform::CreateParams& p) -> QWidget* {
                                           auto* meter = new platform::ClassWindow{p};
                                           meter->setProperty("creationData", QByteArray(
                                               reinterpret_cast<const char*>(p.creationData->data()),
                                               static_cast<int>(p.creationData->size())));
                                           return meter;
                                       }});
    }
    for (ProgressDialogKind kind : {ProgressDialogKind::MeterStat, ProgressDialogKind::ZipStat}) {
        auto dialog = createProgressDialog(kind, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Falvor UnZip Status");
        auto* meter = dynamic_cast<platform::ClassWindow*>(platform::findControl(dialog.get(), 104));
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->style() & platform::WS_BORDER, platform::WS_BORDER);
        EXPECT_EQ(meter->property("creationData").toByteArray(), QByteArray("\x05\x00", 2));
        EXPECT_NE(platform::findControl<QLabel>(dialog.get(), 120), nullptr);
        const bool zip = kind == ProgressDialogKind::ZipStat;
        EXPECT_EQ(platform::findControl<QLabel>(dialog.get(), 110) != nullptr, zip);
        EXPECT_EQ(platform::findControl<QLabel>(dialog.get(), 111) != nullptr, zip);
        EXPECT_EQ(platform::findControl<QFrame>(dialog.get(), 102) != nullptr, !zip);
    }
}

} // namespace
