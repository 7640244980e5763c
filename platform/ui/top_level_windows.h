#pragma once

// The program ends with its main window: windows of their own (the help
// window, anything opened beside the frame) must not keep it running
// unseen, holding the single-instance socket that refuses every later
// start.

class QWidget;

namespace platform {

// Closes every visible top-level window but `mainWindow`.
void closeOtherTopLevelWindows(const QWidget* mainWindow);

} // namespace platform
