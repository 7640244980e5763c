// The library's frame: its exports, and the registration of its three
// classes when the library is loaded.

#include "vamctl/meter_control.h"
#include "vamctl/toolbar_control.h"
#include "vamctl/toolbox_control.h"
#include "vamctl/vamctl.h"

#include <string_view>

namespace vamctl {
namespace {

constexpr std::string_view versionText = "1.01";
// Every class gets the same style: global to the process, double clicks delivered, and a full
// repaint on horizontal or vertical resize.
constexpr std::uint32_t classStyle =
    platform::CS_GLOBALCLASS | platform::CS_DBLCLKS | platform::CS_HREDRAW | platform::CS_VREDRAW;
// The meter's six extra bytes hold its three 16-bit window words (the two colours and the
// position).
constexpr int meterExtraBytes = 6;
constexpr int buttonsExtraBytes = 4;

template<typename Control>
platform::WindowFactory factoryOf()
{
    // Each registered class gets a factory that builds its own control type from the creation
    // parameters.
    return [](const platform::CreateParams& params) -> QWidget* { return new Control{params}; };
}

bool registerClasses()
{
    // Once per process, however often it is asked; a refused registration
    // (the name is taken) is not reported.
    static const bool registered = [] {
        platform::registerWindowClass({meterClass, classStyle, meterExtraBytes, factoryOf<MeterControl>()});
        platform::registerWindowClass({toolboxClass, classStyle, buttonsExtraBytes, factoryOf<ToolboxControl>()});
        platform::registerWindowClass({toolbarClass, classStyle, buttonsExtraBytes, factoryOf<ToolbarControl>()});
        return true;
    }();
    return registered;
}

// Runs when the loader maps the library.
[[maybe_unused]] const bool classesRegistered = registerClasses();

int digit(char c)
{
    // Any character other than 0-9 counts as 0.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::intptr_t runProcedure(const char* className, std::uint32_t window, std::uint32_t message,
                           std::uintptr_t wParam, std::intptr_t lParam)
{
    platform::ClassWindow* target = platform::classWindowFromHandle(platform::fromRaw(window));
    // Returns 0 for an unknown handle or for a window of another class, so each export only drives
    // windows of its own class.
    if (target == nullptr || target->className() != className)
        return 0;
    return target->procedure(message, wParam, lParam);
}

} // namespace
} // namespace vamctl

extern "C" {

// The three exported window procedures differ only in the class name they demand.
__attribute__((visibility("default"))) std::intptr_t METERWNDFUNC(std::uint32_t window, std::uint32_t message,
                                                                 std::uintptr_t wParam, std::intptr_t lParam)
{
    return vamctl::runProcedure(vamctl::meterClass, window, message, wParam, lParam);
}

__attribute__((visibility("default"))) std::intptr_t TOOLBOXWNDFUNC(std::uint32_t window, std::uint32_t message,
                                                                   std::uintptr_t wParam, std::intptr_t lParam)
{
    return vamctl::runProcedure(vamctl::toolboxClass, window, message, wParam, lParam);
}

__attribute__((visibility("default"))) std::intptr_t TOOLBARWNDFUNC(std::uint32_t window, std::uint32_t message,
                                                                   std::uintptr_t wParam, std::intptr_t lParam)
{
    return vamctl::runProcedure(vamctl::toolbarClass, window, message, wParam, lParam);
}

__attribute__((visibility("default"))) void FORCELOAD() {}

__attribute__((visibility("default"))) std::uint32_t GETVAMCTLVERSION()
{
    // "1.01": major from the first character, minor from the third and fourth.
    const std::string_view text = vamctl::versionText;
    const std::uint32_t major = static_cast<std::uint32_t>(vamctl::digit(text[0]));
    const std::uint32_t minor = static_cast<std::uint32_t>(vamctl::digit(text[2]) * 10 + vamctl::digit(text[3]));
    // Major goes in bits 24-31 and minor in bits 16-23: "1.01" gives major 1 and minor 0 * 10 + 1
    // = 1, so the result is 0x01010000.
    return ((major << 8) | minor) << 16;
}

__attribute__((visibility("default"))) int WEP(int)
{
    return 1;
}
}
