#pragma once

// The small decisions of the packet file manager: when a packet has
// expired, which packets are renamed as they are opened, and the name they
// get.

#include "platform/base/files.h"

#include <functional>
#include <string>
#include <string_view>

namespace falvor {

// True when `daysToKeep` is above 0 and the packet was last modified more
// than that many days of 24 hours before `now`. 0 keeps packets for ever.
bool isExpired(platform::FileStamp modified, platform::FileStamp now, std::int64_t daysToKeep);

// A freshly downloaded packet ends in "K" (.QWK); it is renamed when
// opened so that the next download of the same name cannot replace it.
bool wantsAutoRename(std::string_view path);

// The path with its last character replaced by the first letter from "A"
// to "Z", leaving out "K", for which `exists` answers false; "Z" when every
// letter is taken (a rename to it then fails). The letter follows the case
// of the character it replaces.
std::string renameName(std::string_view path, const std::function<bool(const std::string&)>& exists);

} // namespace falvor
