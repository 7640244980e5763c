#pragma once

#include "platform/base/fd_io.h"

#include <string>
#include <string_view>
#include <vector>

namespace pakexp {

// The parts of an entry's path below the destination directory: all of its
// "\"-separated levels with stored paths, else only its base name. Empty
// levels, "." and "..", and a drive prefix ("c:") are left out, so no entry
// can reach outside the destination. Empty when nothing is left.
std::vector<std::string> outputLevels(std::string_view entryName, bool keepPaths);

// An output file open for writing, with the directory that holds it, so a
// failed file can be removed without following its path again.
struct OutputFile {
    platform::FileDescriptor file;
    platform::FileDescriptor directory;
    std::string name;

    bool valid() const { return file.valid(); }
    // Removes the file (open or closed) from its directory.
    void remove() const;
};

// Creates (or truncates) the file `levels` names below `destination`,
// making the directories between with `makeDirectories`. Never follows a
// symbolic link below the destination. Not valid when it cannot.
OutputFile createOutputFile(const std::string& destination, const std::vector<std::string>& levels,
                            bool makeDirectories);

// Creates every missing level of `directory`.
void createDirectoryPath(const std::string& directory);

} // namespace pakexp
