#pragma once

// What the control tests share: the application, a parent window that
// records the notifications it gets, creating a control by class name,
// and a picture of what a control shows.

#include "platform/ui/mdi.h"
#include "platform/ui/window_class.h"
#include "tests/platform_ui/qt_app.h"
#include "vamctl/vamctl.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Colours in failure messages as their RGB values.
inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

namespace vamctl_test {

struct Received {
    platform::MessageId message;
    platform::WParam wParam;
    platform::LParam lParam;
    bool operator==(const Received&) const = default;
};

// A parent window of the controls that writes down every message.
class RecordingParent : public QWidget, public platform::MessageWindow {
public:
    explicit RecordingParent(QSize size = {640, 400}) { resize(size); }
    std::vector<Received> received;

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override
    {
        received.push_back({message, wParam, lParam});
        return 0;
    }
};

inline platform::ClassWindow* create(const char* className, std::uint32_t style, QWidget* parent, QRect geometry,
                                     std::optional<std::vector<std::uint8_t>> data = std::nullopt,
                                     platform::BitmapLoader bitmaps = {}, int id = 7)
{
    platform::CreateParams params;
    params.style = style;
    params.parent = parent;
    params.id = id;
    params.geometry = geometry;
    params.creationData = std::move(data);
    params.bitmaps = std::move(bitmaps);
    return dynamic_cast<platform::ClassWindow*>(platform::createWindow(className, params));
}

inline platform::MessageResult send(QWidget* window, platform::MessageId message, platform::WParam wParam = 0,
                                    platform::LParam lParam = 0)
{
    return platform::sendMessage(platform::handleOf(window), message, wParam, lParam);
}

inline QImage snapshot(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Every test starts with the application up and an empty post queue.
class ControlTest : public ::testing::Test {
protected:
    ControlTest()
    {
        qtApp();
        platform::dispatchPostedMessages();
    }
};

} // namespace vamctl_test
