#include "falvor/session/work_directory.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <fstream>

namespace falvor {
namespace {

constexpr const char* kSaveInfoName = "SaveInfo.ORV";

// "NAME.MSG", then "NAME.1.MSG", "NAME.2.MSG", ... until a rename succeeds
// (renames never replace, so a name taken meanwhile is simply skipped).
std::optional<std::string> moveUnderFreeName(const std::string& from, const std::string& directory,
                                             const std::string& name)
{
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string{} : name.substr(dot);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = attempt == 0
            ? platform::joinPath(directory, name)
            : platform::joinPath(directory, stem + "." + std::to_string(attempt) + extension);
        if (platform::renameFile(from, candidate).ok())
            return candidate;
        if (!platform::fileExists(candidate))
            return std::nullopt; // failed for another reason than a taken name
    }
    return std::nullopt;
}

} // namespace

bool writeSaveInfo(const std::string& workDirectory, const std::string& packetPath)
{
    std::ofstream out{platform::joinPath(workDirectory, kSaveInfoName), std::ios::trunc};
    out << packetPath << "\r\n";
    return static_cast<bool>(out.flush());
}

std::optional<std::string> readSaveInfo(const std::string& workDirectory)
{
    const auto path = platform::findFileNoCase(workDirectory, kSaveInfoName);
    if (!path)
        return std::nullopt;
    std::ifstream in{*path};
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void emptyDirectory(const std::string& directory)
{
    for (const std::string& name : platform::findFiles(directory, "*.*"))
        platform::removeFile(platform::joinPath(directory, name));
}

std::vector<std::string> rescueReplyFiles(const std::string& workDirectory, const std::string& replyDirectory)
{
    std::vector<std::string> moved;
    for (const char* pattern : {"*.MSG", "*.TMP", "*.CUT"}) {
        for (const std::string& name : platform::findFiles(workDirectory, pattern)) {
            const std::string from = platform::joinPath(workDirectory, name);
            platform::makeDirectory(replyDirectory);
            if (auto to = moveUnderFreeName(from, replyDirectory, name))
                moved.push_back(*to);
        }
    }
    return moved;
}

} // namespace falvor
