#include "platform/base/text.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimChar(std::string_view text, char c)
{
    const auto first = text.find_first_not_of(c);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(c);
    return text.substr(first, last - first + 1);
}

struct DecimalScan {
    std::int64_t value = 0;
    bool hasDigits = false;
    std::size_t end = 0; // just after the last digit read
};

// Leading blanks, an optional sign, then as many digits as there are.
DecimalScan scanDecimal(std::string_view text)
{
    DecimalScan scan;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        scan.hasDigits = true;
        if (scan.value > limit)
            saturated = true;
        else
            scan.value = scan.value * 10 + (text[i] - '0');
    }
    scan.end = i;
    if (saturated)
        scan.value = negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    else if (negative)
        scan.value = -scan.value;
    return scan;
}

} // namespace

std::string toUpperAscii(std::string_view text)
{
    std::string result{text};
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

std::string toLowerAscii(std::string_view text)
{
    std::string result{text};
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::string trimField(std::string_view field)
{
    return std::string{trimChar(trimChar(field, ' '), '\0')};
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // A continuation byte (10xxxxxx) just past the cut: its character began
    // before the cut, so it goes whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string trimSpaces(std::string_view text)
{
    return std::string{trimChar(text, ' ')};
}

std::string padLeft(std::string_view text, std::size_t width, char fill)
{
    std::string trimmed = trimSpaces(text);
    if (trimmed.size() < width)
        trimmed.insert(0, width - trimmed.size(), fill);
    return trimmed;
}

std::int64_t parseDecimal(std::string_view text)
{
    return scanDecimal(text).value;
}

std::optional<std::int64_t> parseWholeDecimal(std::string_view text)
{
    const DecimalScan scan = scanDecimal(text);
    if (!scan.hasDigits || text.find_first_not_of(" \t", scan.end) != std::string_view::npos)
        return std::nullopt;
    return scan.value;
}

} // namespace platform
