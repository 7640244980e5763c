#pragma once

// The window messages the mail reader's windows exchange. The private ones
// keep the numbers they have always had, so a message logged or stored
// anywhere means the same thing.

#include "platform/base/messages.h"

namespace platform {

// Standard messages the program still speaks.
inline constexpr MessageId WM_CLOSE = 0x0010;
inline constexpr MessageId WM_PAINT = 0x000F;
inline constexpr MessageId WM_FONTCHANGE = 0x001D;
inline constexpr MessageId WM_COMMAND = 0x0111;

// Private messages between the windows of the program.
inline constexpr MessageId WM_SHOWMESSAGE = 0x0370;  // read <-> index: show a message / index closing
inline constexpr MessageId WM_CONFCHANGED = 0x0371;  // the reader moved to another conference
inline constexpr MessageId WM_TOOLBARLAYOUT = 0x0478; // frame -> toolbar: take your strip from the client area
inline constexpr MessageId WM_STATUSHELP = 0x04C8;   // frame -> itself: repaint the status-line help text
inline constexpr MessageId WM_INDEXACTIVE = 0x0709;  // an index window became active
inline constexpr MessageId WM_REPLYSTORED = 0x070A;  // the reply store changed
inline constexpr MessageId WM_WRITEACTIVE = 0x070B;  // a write window became active
inline constexpr MessageId WM_ANSIACTIVE = 0x070C;   // the ANSI viewer became active
inline constexpr MessageId WM_COMMANDHINT = 0x270F;  // toolbar -> frame: show or clear a command's hint

// What wParam of WM_SHOWMESSAGE asks (lParam: the message's header block,
// which names it in PERSONAL too, where numbers of two conferences meet).
enum ShowMessageRequest : WParam {
    ShowMessage = 0,         // show it; reader -> index: mark its line and select it
    ShowMessageAndFocus = 1, // index -> reader: show it and take the focus
    IndexClosing = 2,        // index -> reader: the index is closing (lParam 2)
};

} // namespace platform
