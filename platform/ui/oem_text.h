#pragma once

// The OEM fixed font and packet text. Packet bytes are code page 437; they
// become a QString only to be shown, and what the user types goes back to
// CP437 before it is stored.

#include <QFont>
#include <QSize>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

// DejaVu Sans Mono sized to a character cell of about 8 x 12 pixels.
QFont oemFixedFont();
// The cell of a fixed font: average character width and line height.
QSize characterCell(const QFont& font);

// CP437 bytes as text to show; control bytes other than tab, line breaks
// and ESC show as their CP437 pictures.
QString fromCp437(std::string_view bytes);
// Typed text back to CP437; characters CP437 lacks become '?'.
std::string toCp437(const QString& text);

} // namespace platform
