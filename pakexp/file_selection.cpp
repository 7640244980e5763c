#include "pakexp/file_selection.h"

#include <string>

namespace pakexp {
namespace {

constexpr std::size_t ExtensionLength = 3;

bool extensionMatches(std::string_view name, std::string_view pattern)
{
    for (std::size_t i = 0; i < ExtensionLength; ++i) {
        const char s = i < pattern.size() ? pattern[i] : '\0';
        const char n = i < name.size() ? name[i] : '\0';
        if (s == '*' || (s == '\0' && n == '\0'))
            return true;
        if (s != '?' && s != n)
            return false;
    }
    return true;
}

bool stemMatches(std::string_view name, std::string_view pattern)
{
    std::size_t j = 0;
    for (char s : pattern) {
        if (s == '*')
            return true;
        if (j == name.size() || (s != '?' && s != name[j]))
            return false;
        ++j;
    }
    // The pattern's name part is used up: the name's must be too.
    return j == name.size();
}

} // namespace

bool matchesFileSpec(std::string_view baseName, std::string_view fileSpec)
{
    if (fileSpec.find_first_of("?*") == std::string_view::npos)
        return baseName == fileSpec;

    const std::size_t specDot = fileSpec.rfind('.');
    const std::size_t nameDot = baseName.rfind('.');
    const std::string_view nameStem = baseName.substr(0, nameDot);
    const std::string_view specStem = fileSpec.substr(0, specDot);
    if (specDot != std::string_view::npos) {
        const std::string_view specExtension = fileSpec.substr(specDot + 1);
        if (nameDot != std::string_view::npos) {
            if (!extensionMatches(baseName.substr(nameDot + 1), specExtension))
                return false;
        } else if (!specExtension.empty() && specExtension.front() != '*') {
            return false;
        }
    }
    return stemMatches(nameStem, specStem);
}

bool selectEntries(Archive& archive, std::string_view fileSpec)
{
    const bool all = fileSpec == "*.*";
    std::string pattern;
    for (char c : fileSpec)
        pattern += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;

    bool any = false;
    for (Entry& entry : archive.entries) {
        std::string_view name = archive.name(entry);
        const std::size_t slash = name.rfind('\\');
        const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
        entry.selected = all || matchesFileSpec(base, pattern);
        any = any || entry.selected;
    }
    return any;
}

} // namespace pakexp
