#pragma once

// Text the model hands to the windows that is not packet text: paths,
// file names and messages built from them. The model keeps such text as the
// bytes the system uses; a window converts it here and nowhere else, and
// hands typed text back the same way. Packet bytes (CP437) go through
// packet_text.h instead.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString fromSystemText(std::string_view bytes);
std::string toSystemText(const QString& text);

} // namespace platform
