#pragma once

// Where the mail reader's files live on Linux.

#include <string>
#include <string_view>

namespace platform {

// Folder of FALVOR.INI: $FALVOR_HOME, else $XDG_CONFIG_HOME/falvor, else
// ~/.config/falvor.
std::string windowsDirectory();

// Default of the work, packet, reply and program directories:
// $FALVOR_HOME, else ~/falvor.
std::string defaultDataDirectory();

// Directory of the running executable (where the helper programs lie).
std::string executableDirectory();

// Removes one trailing "/" or "\" (but keeps a lone "/").
std::string withoutTrailingSeparator(std::string_view path);

// directory + "/" + name.
std::string joinPath(std::string_view directory, std::string_view name);

// The part after the last "/" or "\".
std::string baseName(std::string_view path);

} // namespace platform
