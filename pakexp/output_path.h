#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pakexp {

// The parts of an entry's path below the destination directory: all of its
// "\"-separated levels with stored paths, else only its base name. Empty
// levels, "." and "..", and a drive prefix ("c:") are left out, so no entry
// can reach outside the destination. Empty when nothing is left.
std::vector<std::string> outputLevels(std::string_view entryName, bool keepPaths);

// Creates (or truncates) the file `levels` names below `destination`,
// making the directories between with `makeDirectories`. Never follows a
// symbolic link below the destination. Answers the open file or -1.
int createOutputFile(const std::string& destination, const std::vector<std::string>& levels,
                     bool makeDirectories);

// Creates every missing level of `directory`.
void createDirectoryPath(const std::string& directory);

} // namespace pakexp
