#include "tests/speller/speller_fixtures.h"

#include "falvor/speller/dictionary_line.h"
#include "tests/support/temp_home.h"

#include <algorithm>

namespace speller_testing {

std::vector<std::string> fixtureLines()
{
    std::vector<std::string> lines = {"walk/GY", "make/G", "twenty/H", "cat/M",  "the",   "quick", "brown",
                                      "fox",     "jumps",  "over",     "lazy",   "dog",   "hello", "world",
                                      "mail",    "reader", "packet",   "reply", "Robert", "spell",
                                      "and",     "is",     "not",      "quoted", "reads", "too",   "writes"};
    for (char letter = 'b'; letter <= 'y'; ++letter) {
        for (const char* ending : {"ab", "eck", "ill", "ong", "ust", "ix"})
            lines.push_back(std::string{letter} + ending);
    }
    std::sort(lines.begin(), lines.end(),
              [](const std::string& a, const std::string& b) { return falvor::compareNoCase(a, b) < 0; });
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const std::string& a, const std::string& b) { return falvor::compareNoCase(a, b) == 0; }),
                lines.end());
    return lines;
}

std::string dictionaryText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string writeFixtureDictionary(const std::string& directory)
{
    const std::string path = directory + "/ORVDICT";
    testing_support::writeFile(path, dictionaryText(fixtureLines()));
    return path;
}

} // namespace speller_testing
