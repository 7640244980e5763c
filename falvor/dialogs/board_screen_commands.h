#pragma once

// The Packet menu's board screens: a text screen of the packet in a new
// ANSI viewer (a screen the packet lacks is reported by name), a bulletin
// the user picks from the packet's "blt*.*" files, and the "BBS
// Information" dialog.

#include "falvor/dialogs/board_screens.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace falvor {

// Opens a new viewer with this title on the file; false when the file
// cannot be read.
using OpenScreenViewer = std::function<bool(const QString& title, const std::string& path)>;

void showBoardScreen(QWidget* parent, const std::string& workDirectory, const ControlDat& control, BoardScreen screen,
                     const OpenScreenViewer& open);
void chooseBulletin(QWidget* parent, const std::string& workDirectory, const OpenScreenViewer& open);
void showBoardInformation(QWidget* parent, const ControlDat& control);

} // namespace falvor
