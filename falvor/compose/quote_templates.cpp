#include "falvor/compose/quote_templates.h"

#include "platform/base/text.h"

#include <algorithm>
#include <optional>

namespace falvor {
namespace {

// What a code becomes: a value, or nothing to leave the code in the text.
using CodeValue = std::optional<std::string>;

// One pass over the template: each "%c" is asked of `valueOf` once, so
// codes that a value brings in stay as they are.
template <typename ValueOf> std::string expandCodes(std::string_view text, ValueOf valueOf)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (CodeValue value = valueOf(text[i + 1])) {
                out += *value;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string_view wordAt(const std::vector<std::string_view>& words, std::size_t position)
{
    return position < words.size() ? words[position] : std::string_view{};
}

std::string initialOf(std::string_view word)
{
    return word.empty() ? std::string{} : std::string(1, word.front());
}

// The value, or the code left standing when it is empty.
CodeValue unlessEmpty(std::string_view value)
{
    return value.empty() ? std::nullopt : CodeValue{std::string{value}};
}

} // namespace

std::vector<std::string_view> nameWords(std::string_view name)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < name.size()) {
        const auto start = name.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const auto end = std::min(name.find(' ', start), name.size());
        words.push_back(name.substr(start, end - start));
        at = end;
    }
    return words;
}

std::string expandPrefix(std::string_view prefixTemplate, const MessageHeader& answered)
{
    const std::string from = answered.from();
    const auto words = nameWords(from);
    return expandCodes(prefixTemplate, [&](char code) -> CodeValue {
        switch (code) {
        case 'f':
            return unlessEmpty(initialOf(wordAt(words, 0)));
        case 'l':
            return initialOf(wordAt(words, 1));
        default:
            return std::nullopt;
        }
    });
}

std::string expandQuoteHeader(std::string_view headerTemplate, const MessageHeader& answered)
{
    const std::string from = answered.from();
    const std::string to = answered.to();
    const auto fromWords = nameWords(from);
    const auto toWords = nameWords(to);
    return expandCodes(headerTemplate, [&](char code) -> CodeValue {
        switch (code) {
        case 'f':
            return unlessEmpty(wordAt(fromWords, 0));
        case 'l':
            return std::string{wordAt(fromWords, 1)};
        case 's':
            return unlessEmpty(answered.subject());
        case 'n':
            return std::string{"\r\n"};
        case 'd':
            return unlessEmpty(answered.date());
        case 't':
            return unlessEmpty(answered.time());
        case 'i':
            return unlessEmpty(wordAt(toWords, 0));
        case 'a':
            return unlessEmpty(wordAt(toWords, 1));
        default:
            return std::nullopt;
        }
    });
}

} // namespace falvor
