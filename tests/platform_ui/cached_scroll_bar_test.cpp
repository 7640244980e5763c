#include "platform/ui/cached_scroll_bar.h"

#include "tests/platform_ui/qt_app.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Setting {
    int maximum;
    int page;
    int value;
};

// The picture a bar shows, grabbed the way the screen gets it.
QImage shown(QScrollBar& bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every setting is drawn twice, the second time from the kept picture,
// against a plain bar: a stale picture after the handle moves or grows
// shows as a difference.
TEST(CachedScrollBar, DrawsWhatThePlainBarDraws)
{
    qtApp();
    platform::CachedScrollBar cached{Qt::Vertical};
    QScrollBar plain{Qt::Vertical};
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&cached), &plain})
        bar->resize(14, 300);
    const Setting settings[] = {{0, 10, 0},   {5, 10, 0}, {40, 10, 0},  {40, 10, 40},
                                {40, 10, 17}, {5, 10, 0}, {200, 3, 100}};
    for (const Setting& setting : settings) {
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&cached), &plain}) {
            bar->setRange(0, setting.maximum);
            bar->setPageStep(setting.page);
            bar->setValue(setting.value);
        }
        const QImage expected = shown(plain);
        EXPECT_EQ(shown(cached), expected) << setting.maximum << "/" << setting.page << "/" << setting.value;
        EXPECT_EQ(shown(cached), expected) << "again, from the kept picture";
    }
    cached.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(shown(cached), shown(plain)) << "disabled";
}

} // namespace
