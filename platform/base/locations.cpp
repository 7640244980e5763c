#include "platform/base/locations.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string{value} : std::string{};
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    return home.empty() ? std::string{"/tmp"} : home;
}

} // namespace

std::string windowsDirectory()
{
    if (std::string home = environment("FALVOR_HOME"); !home.empty())
        return withoutTrailingSeparator(home);
    if (std::string config = environment("XDG_CONFIG_HOME"); !config.empty())
        return joinPath(withoutTrailingSeparator(config), "falvor");
    return joinPath(homeDirectory(), ".config/falvor");
}

std::string defaultDataDirectory()
{
    if (std::string home = environment("FALVOR_HOME"); !home.empty())
        return withoutTrailingSeparator(home);
    return joinPath(homeDirectory(), "falvor");
}

std::string executableDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string{"."} : exe.parent_path().string();
}

std::string withoutTrailingSeparator(std::string_view path)
{
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    return std::string{path};
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string result{directory};
    if (result.empty() || result.back() != '/')
        result += '/';
    result += name;
    return result;
}

std::string baseName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return std::string{slash == std::string_view::npos ? path : path.substr(slash + 1)};
}

} // namespace platform
