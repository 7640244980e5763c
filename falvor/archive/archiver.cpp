#include "falvor/archive/archiver.h"

#include "falvor/archive/command_template.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <array>

namespace falvor {
namespace {

struct ModeTemplates {
    std::string_view pack;
    std::string_view unpack;
};

// Mode 6 takes its two templates from the configuration instead.
constexpr std::array<ModeTemplates, 8> builtInTemplates{{
    {"Internal", "Internal"},
    {"Internal", "WUNA -E -G %1 -P%2"},
    {"PkZip %1 %2", "WUNA -E -G %1 -P%2"},
    {"PkZip %1 %2", "PkUnZip %1 %2"},
    {"LHA a %1 %2", "LHA x %1 %2"},
    {"Arj a %1 %2", "WUNA -E -G %1 -P%2"},
    {{}, {}},
    {"Arj a %1 %2", "Arj x %1 %2"},
}};

constexpr std::string_view internalCommand = "Internal";
constexpr std::string_view internalPackCommand = "Shrink %1 %2";
constexpr std::string_view unzipProgram = "UnZip.Exe";

bool isBuiltInUnpack(std::string_view command)
{
    // Only this exact spelling: "internal" or "INTERNAL" is taken for a
    // program of that name.
    return command == internalCommand;
}

std::vector<std::string> unzipCommand(const std::string& programDirectory, std::string_view archive,
                                      std::string_view targetDirectory)
{
    return {platform::joinPath(programDirectory, unzipProgram), std::string{archive}, std::string{targetDirectory}};
}

} // namespace

std::string archiverTemplate(const ArchiverSettings& settings, ArchiveDirection direction)
{
    const bool pack = direction == ArchiveDirection::Pack;
    if (settings.mode == customArchiverMode)
        return pack ? settings.customPackCommand : settings.customUnpackCommand;
    const bool known = settings.mode >= 0 && settings.mode < static_cast<int>(builtInTemplates.size());
    const ModeTemplates& templates = builtInTemplates[known ? settings.mode : 0];
    return std::string{pack ? templates.pack : templates.unpack};
}

std::vector<std::string> archiverCommand(const ArchiverSettings& settings, ArchiveDirection direction,
                                         std::string_view archive, std::string_view second)
{
    std::string command = archiverTemplate(settings, direction);
    if (direction == ArchiveDirection::Pack && platform::toUpperAscii(command) == "INTERNAL")
        command = internalPackCommand;
    if (direction == ArchiveDirection::Unpack && isBuiltInUnpack(command))
        return unzipCommand(settings.programDirectory, archive, second);
    return buildCommandWords(command, archive, second);
}

RunResult runArchiver(const ArchiverSettings& settings, ArchiveDirection direction, std::string_view archive,
                      std::string_view second, const ProgramSearch& search, const WaitHook& waitHook)
{
    return runAndWait(archiverCommand(settings, direction, archive, second), search, waitHook);
}

RunResult runUnzip(const std::string& programDirectory, std::string_view archive, std::string_view targetDirectory,
                   const WaitHook& waitHook)
{
    // A path is never searched for, so no search directories are needed.
    return runAndWait(unzipCommand(programDirectory, archive, targetDirectory), ProgramSearch{}, waitHook);
}

} // namespace falvor
