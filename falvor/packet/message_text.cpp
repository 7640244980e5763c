#include "falvor/packet/message_text.h"

#include "falvor/packet/message_header.h"

namespace falvor {

std::string textWithCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == qwkLineEnd)
            result += "\r\n";
        else
            result += c;
    }
    return result;
}

std::vector<std::string> messageLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(qwkLineEnd, start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    const std::string_view rest = text.substr(start);
    if (rest.find_first_not_of(' ') != std::string_view::npos)
        lines.emplace_back(rest);
    return lines;
}

std::string encodeMessageText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += qwkLineEnd;
    }
    text.append((blockSize - text.size() % blockSize) % blockSize, ' ');
    return text;
}

} // namespace falvor
