#include "falvor/dialogs/packet_folder.h"

#include "falvor/dialogs/packet_rules.h"
#include "falvor/packet/read_marks.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace falvor {
namespace {

namespace fs = std::filesystem;

// The size as an open file reports it; nothing when it cannot be opened.
std::optional<std::uint64_t> openedSize(const std::string& path)
{
    std::ifstream in{path, std::ios::binary | std::ios::ate};
    if (!in)
        return std::nullopt;
    const auto end = in.tellg();
    if (end < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

std::string directoryOf(const std::string& path)
{
    const fs::path parent = fs::path{path}.parent_path();
    return parent.empty() ? std::string{"."} : parent.string();
}

// Another file (not `self`) answers to `path` without regard to case.
bool takenByAnother(const std::string& path, const std::string& self)
{
    const auto found = platform::findFileNoCase(directoryOf(path), platform::baseName(path));
    if (!found)
        return false;
    std::error_code error;
    return !fs::equivalent(*found, self, error);
}

} // namespace

std::vector<PacketEntry> readPackets(const std::string& directory, std::int64_t daysToKeep,
                                     platform::FileStamp now, const BoardNames& boards)
{
    std::vector<PacketEntry> entries;
    for (const std::string& name : platform::findFiles(directory, "*.QW?")) {
        const std::string path = platform::joinPath(directory, name);
        const auto stamp = platform::fileStamp(path);
        if (!stamp)
            continue; // gone since the search
        if (isExpired(*stamp, now, daysToKeep) && platform::removeFile(path))
            continue;
        entries.push_back({name, localDateTime(*stamp), openedSize(path),
                           boards.lookup(BoardNames::packetName(name)).value_or("")});
    }
    return entries;
}

std::vector<std::string> subdirectories(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it{directory, error}, end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.front() != '.' && it->is_directory(typeError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = platform::toUpperAscii(a);
        const std::string upperB = platform::toUpperAscii(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
    if (fs::path{directory}.has_relative_path())
        names.insert(names.begin(), "..");
    return names;
}

std::string normalDirectory(const std::string& directory)
{
    std::error_code error;
    fs::path path = fs::absolute(directory.empty() ? fs::path{"."} : fs::path{directory}, error);
    path = path.lexically_normal();
    return platform::withoutTrailingSeparator(path.string());
}

std::string enterDirectory(const std::string& directory, const std::string& name)
{
    if (name == "..")
        return normalDirectory(fs::path{directory}.parent_path().string());
    return normalDirectory(platform::joinPath(directory, name));
}

bool packetExists(const std::string& path)
{
    return platform::findFileNoCase(directoryOf(path), platform::baseName(path)).has_value();
}

OpenedPacket preparePacket(const std::string& path, bool renameQwk, const std::string& savDirectory)
{
    if (!renameQwk || !wantsAutoRename(path))
        return {path};
    const std::string target = renameName(path, packetExists);
    if (packetExists(target) || !platform::renameFile(path, target))
        return {path, true};
    followPacketRename(savDirectory, path, target).ok(); // marks that cannot follow cost only "read" flags
    return {target};
}

platform::Status renamePacket(const std::string& path, const std::string& newName, const std::string& directory,
                              const std::string& savDirectory)
{
    if (newName.empty())
        return platform::Status::failure("No new name for " + path);
    const std::string target = fs::path{newName}.is_absolute() ? newName : platform::joinPath(directory, newName);
    if (takenByAnother(target, path))
        return platform::Status::failure(target + " exists");
    if (platform::Status renamed = platform::renameFile(path, target); !renamed)
        return renamed;
    followPacketRename(savDirectory, path, target).ok(); // marks that cannot follow cost only "read" flags
    return platform::Status::success();
}

} // namespace falvor
