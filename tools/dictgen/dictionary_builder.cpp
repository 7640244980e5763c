#include "tools/dictgen/dictionary_builder.h"

#include "falvor/speller/dictionary_line.h"
#include "falvor/speller/speller.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace dictgen {
namespace {

bool isWordCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'';
}

// The flags each word carries, and the words kept as lines of their own
// although a flag derives them.
struct Folding {
    std::map<std::string, std::string> flags;
    std::set<std::string> kept;
};

Folding initialFolding(const std::vector<std::string>& words)
{
    const std::set<std::string> present(words.begin(), words.end());
    Folding folding;
    for (const std::string& word : words) {
        std::string flags;
        for (const char flag : falvor::kAffixFlags) {
            if (present.contains(*falvor::derivedForm(word, flag)))
                flags += flag;
        }
        if (!flags.empty())
            folding.flags[word] = flags;
    }
    return folding;
}

// Each word that a flag derives, with the word whose flag it is.
std::map<std::string, std::vector<std::string>> derivedWords(const Folding& folding)
{
    std::map<std::string, std::vector<std::string>> derived;
    for (const auto& [stem, flags] : folding.flags) {
        for (const char flag : flags)
            derived[*falvor::derivedForm(stem, flag)].push_back(stem);
    }
    return derived;
}

std::vector<std::string> linesOf(const std::vector<std::string>& words, const Folding& folding)
{
    const auto derived = derivedWords(folding);
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        const auto flags = folding.flags.find(word);
        if (flags != folding.flags.end())
            lines.push_back(word + "/" + flags->second);
        else if (!derived.contains(word) || folding.kept.contains(word))
            lines.push_back(word);
    }
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const int order = falvor::compareNoCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return lines;
}

} // namespace

std::vector<std::string> checkableWords(std::string_view wordList)
{
    std::set<std::string> words;
    std::size_t start = 0;
    while (start < wordList.size()) {
        std::size_t end = wordList.find('\n', start);
        if (end == std::string_view::npos)
            end = wordList.size();
        std::string_view word = wordList.substr(start, end - start);
        if (!word.empty() && word.back() == '\r')
            word.remove_suffix(1);
        if (word.size() >= 2 && std::all_of(word.begin(), word.end(), isWordCharacter))
            words.emplace(word);
        start = end + 1;
    }
    return {words.begin(), words.end()};
}

platform::Status buildDictionary(const std::vector<std::string>& words, const std::string& workDirectory,
                                 std::vector<std::string>& lines)
{
    const std::string trial = platform::joinPath(workDirectory, "ORVDICT");
    Folding folding = initialFolding(words);
    for (;;) {
        lines = linesOf(words, folding);
        platform::removeFile(trial + ".NDX");
        // A trial needs no safe save: it is written again on every round.
        std::ofstream{trial, std::ios::binary | std::ios::trunc} << dictionaryText(lines);
        std::optional<falvor::Speller> speller = falvor::Speller::load(trial);
        if (!speller)
            return platform::Status::failure("The trial dictionary " + trial + " could not be loaded");

        bool changed = false;
        std::size_t missing = 0;
        for (const std::string& word : words) {
            if (speller->accepts(word))
                continue;
            ++missing;
            const auto flags = folding.flags.find(word);
            if (flags != folding.flags.end()) {
                folding.flags.erase(flags);
                changed = true;
            } else {
                changed = folding.kept.insert(word).second || changed;
            }
        }
        if (missing == 0)
            return platform::Status::success();
        if (!changed)
            return platform::Status::failure(std::to_string(missing) + " words cannot be found in the dictionary");
    }
}

std::string dictionaryText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace dictgen
