#pragma once

// The files the session keeps in the work directory beside the unpacked
// packet.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// SaveInfo.ORV: one line, the path of the packet unpacked here.
bool writeSaveInfo(const std::string& workDirectory, const std::string& packetPath);
std::optional<std::string> readSaveInfo(const std::string& workDirectory);

// Deletes every file of the directory (not the directory itself).
void emptyDirectory(const std::string& directory);

// Opening.ORV: present while a packet in the work directory is being
// opened. Found at a start, it means the last opening of that packet never
// ended (the program died in it), so it is not simply tried again.
bool markOpening(const std::string& workDirectory);
void clearOpeningMark(const std::string& workDirectory);
bool openingMarked(const std::string& workDirectory);

struct ReplyRescue {
    std::vector<std::string> kept;   // the new paths in the reply directory
    std::vector<std::string> failed; // "<path>: <why>", still in the work directory
};

// Moves the reply files (*.MSG, *.TMP, *.CUT) of a packet that could not be opened
// to `replyDirectory` under their own names, never over another file (a
// number is added to the name when it is taken). A file that cannot be moved
// stays where it is and is named in `failed`.
ReplyRescue rescueReplyFiles(const std::string& workDirectory, const std::string& replyDirectory);

// Whether the work directory file is one of the reply files a rescue moves.
bool isReplyFileName(std::string_view name);

} // namespace falvor
