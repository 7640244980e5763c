#include "falvor/session/work_directory.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace falvor {
namespace {

constexpr const char* kSaveInfoName = "SaveInfo.ORV";
constexpr const char* kOpeningMarkName = "Opening.ORV";
// A path, not a text: anything longer is not a SaveInfo.ORV this program wrote.
constexpr std::size_t kSaveInfoLimit = 4096;
constexpr std::array<const char*, 3> kReplyFilePatterns{"*.MSG", "*.TMP", "*.CUT"};

// "NAME.MSG", then "NAME.1.MSG", "NAME.2.MSG", ... until a rename succeeds
// (renames never replace, so a name taken meanwhile is simply skipped).
std::optional<std::string> moveUnderFreeName(const std::string& from, const std::string& directory,
                                             const std::string& name, std::string& why)
{
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string{} : name.substr(dot);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = attempt == 0
            ? platform::joinPath(directory, name)
            : platform::joinPath(directory, stem + "." + std::to_string(attempt) + extension);
        const platform::Status moved = platform::renameFile(from, candidate);
        if (moved.ok())
            return candidate;
        if (!platform::fileExists(candidate)) {
            why = moved.message(); // failed for another reason than a taken name
            return std::nullopt;
        }
    }
    why = "no free name in " + directory;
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
    auto bytes = platform::readFileBytes(*path, kSaveInfoLimit);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return bytes->substr(0, bytes->find_first_of("\r\n"));
}

void emptyDirectory(const std::string& directory)
{
    for (const std::string& name : platform::findFiles(directory, "*.*"))
        platform::removeFile(platform::joinPath(directory, name));
}

bool markOpening(const std::string& workDirectory)
{
    std::ofstream out{platform::joinPath(workDirectory, kOpeningMarkName), std::ios::trunc};
    return static_cast<bool>(out.flush());
}

void clearOpeningMark(const std::string& workDirectory)
{
    if (const auto path = platform::findFileNoCase(workDirectory, kOpeningMarkName))
        platform::removeFile(*path);
}

bool openingMarked(const std::string& workDirectory)
{
    return platform::findFileNoCase(workDirectory, kOpeningMarkName).has_value();
}

bool isReplyFileName(std::string_view name)
{
    return std::any_of(kReplyFilePatterns.begin(), kReplyFilePatterns.end(),
                       [&](const char* pattern) { return platform::matchesWildcard(name, pattern); });
}

ReplyRescue rescueReplyFiles(const std::string& workDirectory, const std::string& replyDirectory)
{
    ReplyRescue rescue;
    for (const char* pattern : kReplyFilePatterns) {
        for (const std::string& name : platform::findFiles(workDirectory, pattern)) {
            const std::string from = platform::joinPath(workDirectory, name);
            platform::makeDirectory(replyDirectory);
            std::string why;
            if (auto to = moveUnderFreeName(from, replyDirectory, name, why))
                rescue.kept.push_back(*to);
            else
                rescue.failed.push_back(from + ": " + why);
        }
    }
    return rescue;
}

} // namespace falvor
