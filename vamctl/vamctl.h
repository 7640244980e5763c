#pragma once

// libvamctl: three custom controls for any program — a percentage meter
// ("vamMeterControl"), a floating toolbox of bitmap buttons ("vamToolbox")
// and a docking toolbar ("vamToolbar"). Loading the library registers the
// classes; a program then creates them by class name with
// platform::createWindow (platform/ui/window_class.h) and talks to them
// with platform::sendMessage on their handles. A program that calls
// nothing else of the library calls FORCELOAD so that it gets loaded.

#include <cstdint>

extern "C" {

// Window procedures: run a message through the window behind the handle
// when it is of the procedure's class; 0 otherwise.
std::intptr_t METERWNDFUNC(std::uint32_t window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t TOOLBOXWNDFUNC(std::uint32_t window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t TOOLBARWNDFUNC(std::uint32_t window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// Does nothing: importing it makes the loader load the library.
void FORCELOAD();

// Major version in bits 24-31, minor in bits 16-23: 0x01010000 for 1.01.
std::uint32_t GETVAMCTLVERSION();

// The library's exit procedure; nothing to do. Answers 1.
int WEP(int exitType);
}

namespace vamctl {

inline constexpr const char* meterClass = "vamMeterControl";
inline constexpr const char* toolboxClass = "vamToolbox";
inline constexpr const char* toolbarClass = "vamToolbar";

// Meter: window words (byte indexes), styles, messages.
inline constexpr int filledColorWord = 0;
inline constexpr int emptyColorWord = 2;
inline constexpr int positionWord = 4;

inline constexpr std::uint32_t VMS_NOTIFY = 0x0001;
inline constexpr std::uint32_t VMS_VERTICAL = 0x0002;

inline constexpr std::uint32_t VM_SETPOS = 0x7F3C;
inline constexpr std::uint32_t VM_SETCOLOR = 0x7F3D;
inline constexpr std::uint32_t VM_POSCHANGED = 0x7F3E;

// Toolbox styles.
inline constexpr std::uint32_t VTS_ROWFIRST = 0x0001;
inline constexpr std::uint32_t VTS_PRESSEDFACES = 0x0002;
inline constexpr std::uint32_t VTS_HIDEITEM = 0x0004;
inline constexpr std::uint32_t VTS_AUTOSIZE = 0x0008;
inline constexpr std::uint32_t VTS_MOMENTARY = 0x0040;
inline constexpr std::uint32_t VTS_DISABLEDFACES = 0x0080;
inline constexpr std::uint32_t VTS_TRACKINSIDE = 0x0100;

// Background of both button controls (stock brushes).
inline constexpr std::uint32_t backgroundMask = 0x0030;
inline constexpr std::uint32_t VTS_LTGRAY = 0x0000;
inline constexpr std::uint32_t VTS_GRAY = 0x0010;
inline constexpr std::uint32_t VTS_WHITE = 0x0020;
inline constexpr std::uint32_t VTS_BLACK = 0x0030;

// Toolbar styles.
inline constexpr std::uint32_t VBS_TRACKINSIDE = 0x0001;
inline constexpr std::uint32_t VBS_PRESSEDFACES = 0x0002;
inline constexpr std::uint32_t VBS_MOMENTARY = 0x0004;
inline constexpr std::uint32_t VBS_FIXEDPOS = 0x0008;
inline constexpr std::uint32_t frameMask = 0x01C0;
inline constexpr std::uint32_t VBS_RAISED = 0x0040;
inline constexpr std::uint32_t VBS_SUNKEN = 0x0080;
inline constexpr std::uint32_t VBS_RIDGE = 0x0100;
inline constexpr std::uint32_t VBS_GROOVE = 0x01C0;
inline constexpr std::uint32_t dockMask = 0x0E00;
inline constexpr std::uint32_t VBS_DOCKTOP = 0x0000;
inline constexpr std::uint32_t VBS_DOCKBOTTOM = 0x0200;
inline constexpr std::uint32_t VBS_DOCKLEFT = 0x0400;
inline constexpr std::uint32_t VBS_DOCKRIGHT = 0x0800;
inline constexpr std::uint32_t VBS_FLOAT = 0x0E00;
inline constexpr std::uint32_t VBS_DISABLEDFACES = 0x1000;

// Toolbox and toolbar messages and notifications.
inline constexpr std::uint32_t VT_SELECT = 0x7F46;
inline constexpr std::uint32_t VT_SELCHANGED = 0x7F47;
inline constexpr std::uint32_t VT_CLICKED = 0x7F48;
inline constexpr std::uint32_t VT_GETSELID = 0x7F49;
inline constexpr std::uint32_t VT_FINDID = 0x7F4A;
inline constexpr std::uint32_t VT_GETID = 0x7F4B;
inline constexpr std::uint32_t VT_GETCOUNT = 0x7F4C;
inline constexpr std::uint32_t VT_SETGRID = 0x7F4D;
inline constexpr std::uint32_t VT_FIT = 0x7F4E;
inline constexpr std::uint32_t VT_HIDE = 0x7F4F;
inline constexpr std::uint32_t VT_ISHIDDEN = 0x7F50;
inline constexpr std::uint32_t VT_DISABLE = 0x7F51;
inline constexpr std::uint32_t VT_ISDISABLED = 0x7F52;
inline constexpr std::uint32_t VT_SETBRUSH = 0x7F53; // wParam: a const QBrush* the caller keeps, 0 = stock
inline constexpr std::uint32_t VT_HIDDEN = 0x7F54;
inline constexpr std::uint32_t VT_GETBORDERS = 0x7F5F;
inline constexpr std::uint32_t VT_SETBORDERS = 0x7F60;
inline constexpr std::uint32_t VT_DOCK = 0x7F61;

// The toolbox's "Hide" system command.
inline constexpr std::uint32_t hideCommand = 101;

// Sizes of the creation data records.
inline constexpr int meterCreateDataSize = 2;
inline constexpr int toolboxCreateDataSize = 245;
inline constexpr int toolbarCreateDataSize = 249;
inline constexpr int toolboxMaxButtons = 120;
inline constexpr int toolbarMaxButtons = 40;

} // namespace vamctl
