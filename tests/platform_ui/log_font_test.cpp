#include "platform/ui/log_font.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/qt_user_dialogs.h"
#include "qt_app.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(LogFont, ConvertsToAndFromQFont)
{
    qtApp();
    LogFont stored;
    stored.height = -16;
    stored.weight = 700;
    stored.italic = 1;
    stored.pitchAndFamily = 0x31;
    stored.charSet = 0xFF;
    stored.setFace("DejaVu Sans Mono");
    const QFont font = fontFromLogFont(stored);
    EXPECT_EQ(QFontInfo{font}.family(), "DejaVu Sans Mono");
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());

    const LogFont back = logFontFromFont(font, stored);
    EXPECT_EQ(back.face(), "DejaVu Sans Mono");
    EXPECT_EQ(back.height, -16);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.charSet, 0xFF); // unknown to Qt: kept as stored
    EXPECT_EQ(back.pitchAndFamily, 0x31);
    EXPECT_GT(back.width, 0);

    // A stored width is honoured: it survives the round trip.
    stored.width = 11;
    EXPECT_EQ(characterCell(fontFromLogFont(stored)).width(), 11);
}

// The real font dialog, accepted as it opens.
TEST(FontDialog, OkWithoutAChangeGivesBackTheSameStoredFont)
{
    qtApp();
    struct Case {
        const char* face;
        std::int16_t height;
        std::int16_t weight;
        std::uint8_t italic;
    };
    for (const Case c : {Case{"", -12, 400, 0}, Case{"DejaVu Sans Mono", -16, 400, 0},
                         Case{"DejaVu Sans Mono", -14, 700, 0}, Case{"DejaVu Sans Mono", -13, 400, 1}}) {
        SCOPED_TRACE(std::string{c.face} + " " + std::to_string(c.height));
        LogFont stored;
        stored.setFace(c.face);
        stored.height = c.height;
        stored.weight = c.weight;
        stored.italic = c.italic;
        stored.pitchAndFamily = 0x31;
        const QFont font = fontFromLogFont(stored);
        const LogFont before = logFontFromFont(font, stored);

        bool openedItalic = !c.italic;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            openedItalic = dialog->currentFont().italic();
            dialog->accept();
        });
        QtUserDialogs real;
        const auto chosen = real.chooseFont(nullptr, font, true);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(openedItalic, c.italic != 0) << "the dialog opens on the stored style";
        EXPECT_EQ(logFontFromFont(*chosen, stored).encode(), before.encode());
    }
}

// A font as the font dialog gives it, in points, laid out in cells: whole
// pixels, and the very cells its stored description gives back at the
// next start.
TEST(CellFont, ADialogFontHasTheCellsItIsReadBackWith)
{
    qtApp();
    constexpr double wholePixel = 1e-3; // what is left of a pixel's fractions
    QFont bold{QStringLiteral("DejaVu Sans Mono"), 13};
    bold.setBold(true);
    for (const QFont& chosen : {QFont{QStringLiteral("DejaVu Sans Mono"), 11}, bold}) {
        SCOPED_TRACE(chosen.toString().toStdString());
        const QFont font = cellFont(chosen);
        EXPECT_GT(font.pixelSize(), 0);
        EXPECT_NEAR(cellAdvance(font), characterCell(font).width(), wholePixel);
        const QFont readBack = fontFromLogFont(logFontFromFont(font));
        EXPECT_EQ(readBack.pixelSize(), font.pixelSize());
        EXPECT_NEAR(cellAdvance(readBack), cellAdvance(font), wholePixel);
        EXPECT_NEAR(cellAdvance(cellFont(font)), cellAdvance(font), wholePixel) << "a cell font stays as it is";
    }
}

TEST(LogFont, EmptyOrTerminalFaceIsTheOemFont)
{
    qtApp();
    for (const char* face : {"", "Terminal"}) {
        LogFont stored;
        stored.setFace(face);
        const QFont font = fontFromLogFont(stored);
        EXPECT_EQ(QFontInfo{font}.family(), "DejaVu Sans Mono") << face;
        EXPECT_EQ(characterCell(font), characterCell(oemFixedFont())) << face;
    }
}

TEST(StoredColor, LowByteIsRed)
{
    EXPECT_EQ(colorFromRgb(0x00C0C0C0), QColor(192, 192, 192));
    EXPECT_EQ(colorFromRgb(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromRgb(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(rgbFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    EXPECT_EQ(rgbFromColor(colorFromRgb(0x00FFFFFF)), 0x00FFFFFFu);
}

} // namespace
