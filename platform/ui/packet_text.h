#pragma once

// Packet bytes are code page 437; they become a QString only to be shown,
// and what the user types goes back to CP437 before it is stored.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// CP437 bytes as text to show; control bytes other than tab, line breaks
// and ESC show as their CP437 pictures.
QString fromCp437(std::string_view bytes);
// Typed text back to CP437; characters CP437 lacks become '?'.
std::string toCp437(const QString& text);

} // namespace platform
