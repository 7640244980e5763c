#pragma once

// The About box "About2": the program's icon, name and version.

class QWidget;

namespace falvor {

void showAboutDialog(QWidget* parent);

} // namespace falvor
