#pragma once

// The keyboard-map command: the desktop's character map program, started
// on its own (no shell, no arguments) and left running. When it cannot be
// started the user is told where it should be.

#include <QString>

class QWidget;

namespace falvor {

inline const QString characterMapProgram = QStringLiteral("gucharmap");

// False (after telling the user) when the program could not be started.
bool startCharacterMap(QWidget* parent, const QString& program = characterMapProgram);

} // namespace falvor
