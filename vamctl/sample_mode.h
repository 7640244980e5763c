#pragma once

// A control placed with no buttons into a resource editor's dialog shows
// sample buttons, so the designer sees what it will look like.

#include "vamctl/create_data.h"

class QWidget;

namespace vamctl {

// True when `parent` is a resource editor's new custom control: its
// top-level window is of class "RWSWnd" and its caption is "New custom
// control".
bool inResourceEditor(const QWidget* parent);

// The sample buttons: library faces 100, 103, 104, 105, 110 and 113.
void addSampleButtons(ButtonsCreateData& data);

} // namespace vamctl
