#include "pakexp/output_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakexp {
namespace {

bool isDrivePrefix(std::string_view level)
{
    return level.size() == 2 && level[1] == ':';
}

} // namespace

std::vector<std::string> outputLevels(std::string_view entryName, bool keepPaths)
{
    if (!keepPaths) {
        const std::size_t slash = entryName.rfind('\\');
        if (slash != std::string_view::npos)
            entryName.remove_prefix(slash + 1);
    }
    std::vector<std::string> levels;
    bool first = true;
    while (true) {
        const std::size_t slash = entryName.find('\\');
        const std::string_view level = entryName.substr(0, slash);
        const bool drop = level.empty() || level == "." || level == ".." || (first && isDrivePrefix(level));
        if (!drop)
            levels.emplace_back(level);
        first = false;
        if (slash == std::string_view::npos)
            break;
        entryName.remove_prefix(slash + 1);
    }
    return levels;
}

OutputFile createOutputFile(const std::string& destination, const std::vector<std::string>& levels,
                            bool makeDirectories)
{
    OutputFile output;
    if (levels.empty())
        return output;
    platform::FileDescriptor directory{
        ::open(destination.empty() ? "." : destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    for (std::size_t i = 0; directory.valid() && i + 1 < levels.size(); ++i) {
        if (makeDirectories)
            ::mkdirat(directory.get(), levels[i].c_str(), 0777);
        directory = platform::FileDescriptor{
            ::openat(directory.get(), levels[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    }
    if (!directory.valid())
        return output;
    output.name = levels.back();
    output.file = platform::FileDescriptor{::openat(directory.get(), output.name.c_str(),
                                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666)};
    output.directory = std::move(directory);
    return output;
}

void OutputFile::remove() const
{
    ::unlinkat(directory.get(), name.c_str(), 0);
}

void createDirectoryPath(const std::string& directory)
{
    for (std::size_t slash = directory.find('/', 1); slash != std::string::npos;
         slash = directory.find('/', slash + 1))
        ::mkdir(directory.substr(0, slash).c_str(), 0777);
    ::mkdir(directory.c_str(), 0777);
}

} // namespace pakexp
