#pragma once

// The files the session keeps in the work directory beside the unpacked
// packet.

#include <optional>
#include <string>
#include <vector>

namespace falvor {

// SaveInfo.ORV: one line, the path of the packet unpacked here.
bool writeSaveInfo(const std::string& workDirectory, const std::string& packetPath);
std::optional<std::string> readSaveInfo(const std::string& workDirectory);

// Deletes every file of the directory (not the directory itself).
void emptyDirectory(const std::string& directory);

// Moves the reply files (*.MSG, *.TMP, *.CUT) of a packet that could not be opened
// to `replyDirectory` under their own names, never over another file (a
// number is added to the name when it is taken). Answers the new paths.
std::vector<std::string> rescueReplyFiles(const std::string& workDirectory, const std::string& replyDirectory);

} // namespace falvor
