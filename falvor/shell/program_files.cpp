#include "falvor/shell/program_files.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <filesystem>

namespace falvor {
namespace {

constexpr const char* samplePacket = "FALVOR.QWK";

bool sameDirectory(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

void copyMissingProgramFiles(const std::string& executableDirectory, const std::string& programDirectory)
{
    if (sameDirectory(executableDirectory, programDirectory))
        return;
    platform::makeDirectory(programDirectory);
    for (const char* name : {samplePacket, "UnZip.Exe", "FALVOR.HLP"}) {
        const auto source = platform::findFileNoCase(executableDirectory, name);
        if (source && !platform::findFileNoCase(programDirectory, name))
            platform::copyFile(*source, platform::joinPath(programDirectory, name));
    }
}

void copySamplePacket(const std::string& programDirectory, const std::string& packetDirectory)
{
    const auto source = platform::findFileNoCase(programDirectory, samplePacket);
    if (!source || sameDirectory(programDirectory, packetDirectory))
        return;
    platform::copyFile(*source, platform::joinPath(packetDirectory, samplePacket));
}

} // namespace falvor
