#pragma once

// The packet files of one directory as the file manager works on them:
// reading the list (deleting expired packets on the way), the directories
// to move to, and opening, renaming and deleting a packet. Names are
// compared without regard to case, as packet names always were.

#include "falvor/dialogs/packet_list.h"
#include "falvor/packet/board_names.h"
#include "platform/base/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace falvor {

// Every file matching "*.QW?"; an expired one is deleted and not listed
// (one that cannot be deleted stays listed, since it is still there).
std::vector<PacketEntry> readPackets(const std::string& directory, std::int64_t daysToKeep,
                                     platform::FileStamp now, const BoardNames& boards);

// ".." (except at the root) and the visible subdirectories, sorted without
// regard to case.
std::vector<std::string> subdirectories(const std::string& directory);

// The absolute, normalised form of a directory, without a trailing "/".
std::string normalDirectory(const std::string& directory);
// The directory reached from `directory` through the entry `name` of its
// subdirectory list.
std::string enterDirectory(const std::string& directory, const std::string& name);

// True when a file of this name exists without regard to case.
bool packetExists(const std::string& path);

struct OpenedPacket {
    std::string path;
    bool renameFailed = false; // it is opened under its old name
};

// The packet to open: renamed first to its rename name when `renameQwk` is
// on and it wants it. Never replaces another file. Its read marks in
// `savDirectory` follow it to the new name.
OpenedPacket preparePacket(const std::string& path, bool renameQwk, const std::string& savDirectory);

// Renames `path` to `newName` (relative names lie in `directory`); fails
// when another file already has that name. Its read marks in
// `savDirectory` follow it.
platform::Status renamePacket(const std::string& path, const std::string& newName, const std::string& directory,
                              const std::string& savDirectory);

} // namespace falvor
