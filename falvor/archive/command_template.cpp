#include "falvor/archive/command_template.h"

namespace falvor {

std::vector<std::string> splitCommandTemplate(std::string_view commandTemplate)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : commandTemplate) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string substitutePlaceholders(std::string_view word, std::string_view archive, std::string_view second)
{
    std::string result;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size() && (word[i + 1] == '1' || word[i + 1] == '2')) {
            result += word[i + 1] == '1' ? archive : second;
            ++i;
        } else {
            result += word[i];
        }
    }
    return result;
}

std::vector<std::string> buildCommandWords(std::string_view commandTemplate, std::string_view archive,
                                           std::string_view second)
{
    std::vector<std::string> words = splitCommandTemplate(commandTemplate);
    for (std::string& word : words)
        word = substitutePlaceholders(word, archive, second);
    return words;
}

} // namespace falvor
