#pragma once

// The archiver driver: unpacks mail packets and packs reply packets by
// running the outside archiver that the archiver mode names.

#include "falvor/archive/program_runner.h"

#include <string>
#include <string_view>
#include <vector>

namespace falvor {

enum class ArchiveDirection { Unpack, Pack };

// The archiver part of the configuration, as plain values.
struct ArchiverSettings {
    int mode = 0;                      // ArchiverMode 0-7; any other value acts as 0
    std::string customPackCommand;     // the pack template of mode 6
    std::string customUnpackCommand;   // the unpack template of mode 6
    std::string programDirectory;      // where UnZip.Exe lies
};

inline constexpr int customArchiverMode = 6;

// The template of a mode and direction, as the configuration has it.
std::string archiverTemplate(const ArchiverSettings& settings, ArchiveDirection direction);

// The words to run for one archiver call: words[0] is the program (a bare
// name to search for, or a path), the rest its arguments. `second` is the
// target directory when unpacking, the file to add when packing.
std::vector<std::string> archiverCommand(const ArchiverSettings& settings, ArchiveDirection direction,
                                         std::string_view archive, std::string_view second);

// Builds the command and runs it to its end. The caller decides what the
// result means (a reply packet, say, counts as built only when the
// archiver succeeded and left a fresh archive).
RunResult runArchiver(const ArchiverSettings& settings, ArchiveDirection direction, std::string_view archive,
                      std::string_view second, const ProgramSearch& search = ProgramSearch::fromEnvironment(),
                      const WaitHook& waitHook = {});

// UnZip.Exe from the program directory (never searched for elsewhere) with
// the archive and the target directory.
RunResult runUnzip(const std::string& programDirectory, std::string_view archive, std::string_view targetDirectory,
                   const WaitHook& waitHook = {});

} // namespace falvor
