// A program that loads the library only by calling FORCELOAD: the classes
// are there, and what it creates by name answers through the program's
// own message functions.

#include "platform/ui/window_class.h"
#include "tests/platform_ui/qt_app.h"
#include "vamctl/vamctl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ForceLoad, ClassesAreRegisteredWhenTheLibraryLoads)
{
    FORCELOAD();
    qtApp();
    for (const char* name : {"vamMeterControl", "vamToolbox", "vamToolbar"}) {
        EXPECT_TRUE(platform::isWindowClassRegistered(name)) << name;
        EXPECT_EQ(platform::windowClassStyle(name), 0x400Bu) << name;
    }
    platform::CreateParams params;
    params.style = platform::WS_CHILD;
    params.geometry = {0, 0, 100, 10};
    std::unique_ptr<QWidget> meter{platform::createWindow("VAMMETERCONTROL", params)};
    ASSERT_NE(meter, nullptr);
    auto* window = dynamic_cast<platform::ClassWindow*>(meter.get());
    ASSERT_NE(window, nullptr);
    platform::sendMessage(window->handle(), vamctl::VM_SETPOS, 40, 0);
    EXPECT_EQ(window->word(vamctl::positionWord), 40);
}

} // namespace
