#include "falvor/speller/dictionary_line.h"

#include "platform/base/text.h"

#include <algorithm>

namespace falvor {
namespace {

unsigned char upper(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

} // namespace

int compareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (upper(a[i]) != upper(b[i]))
            return upper(a[i]) < upper(b[i]) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

DictionaryLine splitDictionaryLine(std::string_view line)
{
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, slash), line.substr(slash + 1)};
}

std::optional<std::string> derivedForm(std::string_view stem, char flag)
{
    const bool lower = !stem.empty() && isLower(stem.back());
    const auto cased = [lower](std::string_view suffix) {
        return lower ? platform::toLowerAscii(suffix) : std::string{suffix};
    };
    std::string form{stem};
    switch (flag) {
    case 'M':
        return form + cased("'S");
    case 'G':
        if (!form.empty() && upper(form.back()) == 'E')
            form.pop_back();
        return form + cased("ING");
    case 'Y':
        return form + cased("LY");
    case 'H':
        if (!form.empty() && upper(form.back()) == 'Y') {
            form.pop_back();
            form += cased("IE");
        }
        return form + cased("TH");
    default:
        return std::nullopt;
    }
}

bool flagsDerive(const DictionaryLine& line, std::string_view word)
{
    for (const char flag : kAffixFlags) {
        if (line.flags.find(flag) == std::string_view::npos)
            continue;
        if (compareNoCase(*derivedForm(line.stem, flag), word) == 0)
            return true;
    }
    return false;
}

} // namespace falvor
