#include "falvor/speller/soundex.h"

namespace falvor {
namespace {

constexpr std::size_t kCodeLength = 4;

char soundDigit(char c)
{
    switch (c) {
    case 'B': case 'F': case 'P': case 'V':
    case 'b': case 'f': case 'p': case 'v':
        return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z':
    case 'c': case 'g': case 'j': case 'k': case 'q': case 's': case 'x': case 'z':
        return '2';
    case 'D': case 'T': case 'd': case 't':
        return '3';
    case 'L': case 'l':
        return '4';
    case 'M': case 'N': case 'm': case 'n':
        return '5';
    case 'R': case 'r':
        return '6';
    default:
        return 0;
    }
}

} // namespace

std::string soundex(std::string_view text)
{
    std::string code;
    if (!text.empty()) {
        const char first = text.front();
        code += first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
        char last = 0;
        for (std::size_t i = 1; i < text.size() && code.size() < kCodeLength; ++i) {
            const char digit = soundDigit(text[i]);
            if (digit != 0 && digit != last) {
                code += digit;
                last = digit;
            }
        }
    }
    code.resize(kCodeLength, '0');
    return code;
}

} // namespace falvor
