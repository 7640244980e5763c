#pragma once

// Code page 437, the character set of packet text. Packet bytes stay bytes
// in the model; they are converted only to be shown, and typed text is
// converted back before it is stored.

#include <string>
#include <string_view>

namespace platform {

char32_t cp437ToUnicode(unsigned char byte);

// CP437 bytes to UTF-8. Control bytes below 0x20 become their CP437
// pictures (smileys, arrows...) except those listed in `keepControls`,
// which pass through as themselves (line breaks, tabs, ESC for ANSI). A NUL
// byte shows as a blank.
std::string cp437ToUtf8(std::string_view bytes, std::string_view keepControls = "\t\n\r\x1b");

// UTF-8 to CP437; characters without a CP437 form become `replacement`.
std::string utf8ToCp437(std::string_view utf8, char replacement = '?');

} // namespace platform
