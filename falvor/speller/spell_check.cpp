#include "falvor/speller/spell_check.h"

#include "falvor/speller/speller.h"
#include "platform/base/locations.h"

#include <optional>

namespace falvor {
namespace {

constexpr std::string_view kDictionaryName = "ORVDICT";
constexpr std::string_view kLoadFailed = "There was an error loading the dictionary.";
constexpr std::string_view kDone = "Spell check is done.";
constexpr std::string_view kDoneCaption = "Spell Check";
constexpr std::string_view kErrorCaption = "Error";
// Lines this short hold no word worth checking.
constexpr std::size_t kLongestSkippedLine = 2;

// Code page 437 has upper- and lower-case pairs among its accented
// letters (128-165) as well as in ASCII.
constexpr std::pair<unsigned char, unsigned char> kCp437Pairs[] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
    {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4},
};

enum class LetterCase { Lower, Upper };

char toCase(char c, LetterCase wanted)
{
    const char first = wanted == LetterCase::Upper ? 'a' : 'A';
    if (c >= first && c <= first + ('z' - 'a'))
        return static_cast<char>(c ^ ('a' - 'A'));
    for (const auto& [upper, lower] : kCp437Pairs) {
        const unsigned char from = wanted == LetterCase::Upper ? lower : upper;
        if (static_cast<unsigned char>(c) == from)
            return static_cast<char>(wanted == LetterCase::Upper ? upper : lower);
    }
    return c;
}

// The dialog's answer in lower case, capitalised when the word was.
std::string casedLike(std::string_view word, std::string_view answer)
{
    std::string cased;
    for (const char c : answer)
        cased += toCase(c, LetterCase::Lower);
    if (!cased.empty() && !word.empty() && toCase(word.front(), LetterCase::Upper) == word.front())
        cased.front() = toCase(cased.front(), LetterCase::Upper);
    return cased;
}

bool isQuoted(std::string_view line, const QuotePrefixes& prefixes)
{
    for (const std::string* prefix : {&prefixes.first, &prefixes.other}) {
        if (!prefix->empty() && prefix->size() <= line.size() && line[prefix->size() - 1] == prefix->back())
            return true;
    }
    return false;
}

bool isWordCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'';
}

struct Word {
    std::size_t position;
    std::string text;
};

std::vector<Word> wordsOf(std::string_view line)
{
    std::vector<Word> words;
    for (std::size_t at = 0; at < line.size();) {
        if (!isWordCharacter(line[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && isWordCharacter(line[at]))
            ++at;
        words.push_back({start, std::string{line.substr(start, at - start)}});
    }
    return words;
}

} // namespace

std::string dictionaryPath(const std::string& programDirectory)
{
    return platform::joinPath(programDirectory, kDictionaryName);
}

SpellCheckOutcome spellCheck(SpellerHost& host, const std::string& dictionaryPath, const QuotePrefixes& prefixes)
{
    std::optional<Speller> speller = Speller::load(dictionaryPath);
    if (!speller) {
        host.showMessage(kErrorCaption, kLoadFailed, SpellerNotice::Error);
        return SpellCheckOutcome::NoDictionary;
    }
    const auto finish = [&](SpellCheckOutcome outcome) {
        speller.reset();
        host.showMessage(kDoneCaption, kDone, SpellerNotice::Information);
        return outcome;
    };

    for (std::size_t line = 0; line < host.lineCount(); ++line) {
        const std::string text = host.lineText(line);
        if (text.size() <= kLongestSkippedLine || isQuoted(text, prefixes))
            continue;
        std::size_t start = host.lineStart(line);
        for (const Word& word : wordsOf(text)) {
            if (speller->accepts(word.text))
                continue;
            host.selectText(start + word.position, word.text.size());
            const WordAnswer answer = host.askAboutWord(word.text, speller->suggestions());
            if (answer.action == WordAction::Cancel)
                return finish(SpellCheckOutcome::Cancelled);
            if (answer.action == WordAction::CancelAndSave)
                return finish(SpellCheckOutcome::CancelledSave);
            const std::string cased = casedLike(word.text, answer.text);
            switch (answer.action) {
            case WordAction::Add:
                if (const platform::Status added = speller->addWord(cased); !added)
                    host.showMessage(kErrorCaption, added.message(), SpellerNotice::Error);
                break;
            case WordAction::SkipAll:
                speller->skipAll(cased);
                break;
            case WordAction::Replace:
                host.selectText(start + word.position, word.text.size());
                host.replaceSelection(cased);
                start = start + cased.size() - word.text.size();
                break;
            default:
                break;
            }
        }
    }
    return finish(SpellCheckOutcome::Done);
}

} // namespace falvor
