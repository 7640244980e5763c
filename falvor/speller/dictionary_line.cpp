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

namespace {

// A flag's form is the stem, perhaps without its last letter, and a suffix.
struct Affix {
    std::string_view base;
    std::string_view suffix; // upper case
};

std::optional<Affix> affixOf(std::string_view stem, char flag)
{
    const auto endsIn = [&](char letter) { return !stem.empty() && upper(stem.back()) == letter; };
    switch (flag) {
    case 'M':
        return Affix{stem, "'S"};
    case 'G':
        return endsIn('E') ? Affix{stem.substr(0, stem.size() - 1), "ING"} : Affix{stem, "ING"};
    case 'Y':
        return Affix{stem, "LY"};
    case 'H':
        return endsIn('Y') ? Affix{stem.substr(0, stem.size() - 1), "IETH"} : Affix{stem, "TH"};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> derivedForm(std::string_view stem, char flag)
{
    const std::optional<Affix> affix = affixOf(stem, flag);
    if (!affix)
        return std::nullopt;
    const bool lower = !stem.empty() && isLower(stem.back());
    return std::string{affix->base} + (lower ? platform::toLowerAscii(affix->suffix) : std::string{affix->suffix});
}

bool flagsDerive(const DictionaryLine& line, std::string_view word)
{
    for (const char flag : kAffixFlags) {
        if (line.flags.find(flag) == std::string_view::npos)
            continue;
        const Affix affix = *affixOf(line.stem, flag);
        if (word.size() == affix.base.size() + affix.suffix.size()
            && compareNoCase(word.substr(0, affix.base.size()), affix.base) == 0
            && compareNoCase(word.substr(affix.base.size()), affix.suffix) == 0)
            return true;
    }
    return false;
}

} // namespace falvor
