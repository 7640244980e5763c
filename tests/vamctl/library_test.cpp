/*
 * Checks the library's exported entry points: the version and exit functions, and the per-class
 * window functions called with a raw handle. Each window function acts only on windows of its own
 * class, and class registration keeps its first definition.
 */
#include "control_fixture.h"

#include <memory>

using namespace vamctl_test;

namespace {

TEST(Library, VersionAndExitProcedure)
{
    EXPECT_EQ(GETVAMCTLVERSION(), 0x01010000u);
    EXPECT_EQ(WEP(0), 1);
}

class WindowProcedures : public ControlTest {};

TEST_F(WindowProcedures, EachRunsOnlyWindowsOfItsClass)
{
    RecordingParent parent;
    std::unique_ptr<platform::ClassWindow> meter{create(vamctl::meterClass, platform::WS_CHILD, &parent, {0, 0, 50, 10})};
    ASSERT_NE(meter, nullptr);
    const std::uint32_t handle = platform::toRaw(meter->handle());

    // A meter handle passed to the toolbox or toolbar function gets 0 back, and the meter stays at
    // its default position of 75.
    EXPECT_EQ(TOOLBOXWNDFUNC(handle, vamctl::VM_SETPOS, 30, 0), 0);
    EXPECT_EQ(TOOLBARWNDFUNC(handle, vamctl::VM_SETPOS, 30, 0), 0);
    EXPECT_EQ(meter->word(vamctl::positionWord), 75);
    METERWNDFUNC(handle, vamctl::VM_SETPOS, 30, 0);
    EXPECT_EQ(meter->word(vamctl::positionWord), 30);
    EXPECT_EQ(METERWNDFUNC(handle, platform::WM_GETDLGCODE, 0, 0), platform::DLGC_STATIC);
    // A zero handle names no window, so the call returns 0.
    EXPECT_EQ(METERWNDFUNC(0, vamctl::VM_SETPOS, 1, 0), 0);

    std::unique_ptr<platform::ClassWindow> toolbox{create(vamctl::toolboxClass, platform::WS_CHILD, &parent, {0, 0, 50, 50})};
    EXPECT_EQ(TOOLBOXWNDFUNC(platform::toRaw(toolbox->handle()), vamctl::VT_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(TOOLBOXWNDFUNC(platform::toRaw(toolbox->handle()), platform::WM_GETDLGCODE, 0, 0), platform::DLGC_STATIC);
}

TEST_F(WindowProcedures, ClassesKeepTheirFirstRegistration)
{
    // Registering VAMTOOLBAR again returns false, and the toolbar class keeps its style.
    EXPECT_FALSE(platform::registerWindowClass(
        {"VAMTOOLBAR", 0, 0, [](const platform::CreateParams&) -> QWidget* { return nullptr; }}));
    EXPECT_EQ(platform::windowClassStyle(vamctl::toolbarClass), 0x400Bu);
    EXPECT_EQ(platform::createWindow("noSuchClass", {}), nullptr);
}

} // namespace
