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
// The one character a byte shows as in cp437ToUtf8; always within the
// Basic Multilingual Plane.
char32_t cp437Shown(unsigned char byte, std::string_view keepControls = "\t\n\r\x1b");

// Typed text (UTF-8) to CP437, through its plain characters (typed_text.h);
// characters without a CP437 form become `replacement`. No typed character
// becomes a byte that breaks a line (0xE3, CR, LF): only line ends do.
std::string utf8ToCp437(std::string_view utf8, char replacement = '?');
// The characters of typed text that utf8ToCp437 replaces, each once, in the
// order they first appear.
std::u32string charactersWithoutCp437(std::string_view utf8);

} // namespace platform
