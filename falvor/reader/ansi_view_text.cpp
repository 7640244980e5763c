#include "falvor/reader/ansi_view_text.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>

namespace falvor {
namespace {

constexpr std::string_view lineEnd = "\r\n";

} // namespace

std::string ansiViewText(std::string_view messageText)
{
    std::string text;
    for (std::size_t end = messageText.find(lineEnd); end != std::string_view::npos; end = messageText.find(lineEnd)) {
        text += messageText.substr(0, std::min(end, ansiViewLineLength));
        text += lineEnd;
        messageText.remove_prefix(end + lineEnd.size());
    }
    return text;
}

platform::Status writeAnsiViewFile(const std::string& programDirectory, std::string_view messageText)
{
    return platform::writeFileAtomically(platform::joinPath(programDirectory, ansiViewFileName),
                                         ansiViewText(messageText));
}

} // namespace falvor
