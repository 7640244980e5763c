#include "falvor/lists/line_file.h"

#include "platform/base/files.h"

#include <cerrno>

namespace falvor {

std::string lineFilePath(const std::string& directory, std::string_view name)
{
    if (auto found = platform::findFileNoCase(directory, name))
        return *found;
    return directory + "/" + std::string{name};
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        auto end = bytes.find('\n');
        auto line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

LineFile readLineFile(const std::string& path, std::size_t lineLimit)
{
    int error = 0;
    auto bytes = platform::readFileBytes(path, SIZE_MAX, &error);
    if (!bytes)
        return {{}, error == ENOENT || error == ENOTDIR ? LineFileState::Missing : LineFileState::Unreadable};
    LineFile file{splitLines(*bytes), LineFileState::Read};
    for (auto& line : file.lines)
        if (line.size() > lineLimit)
            line.resize(lineLimit);
    return file;
}

platform::Status writeLineFile(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return platform::writeFileAtomically(path, bytes);
}

} // namespace falvor
