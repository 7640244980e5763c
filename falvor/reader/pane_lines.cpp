/*
 * Splits CR LF text into lines cut to the pane width and marks each as a quote or not, by probing
 * the start of its trimmed text for characters outside a plain set. A trimmed "---" line stops
 * detection for itself and every later line.
 */
#include "falvor/reader/pane_lines.h"

#include "platform/base/text.h"

#include <algorithm>
#include <string>

namespace falvor {
namespace {

constexpr std::size_t kQuoteProbe = 4;
constexpr std::string_view kQuotesOff = "---";
constexpr std::string_view kCrLf = "\r\n";

bool plainCharacter(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view{" \"'(),-.[]{}"}.find(c) != std::string_view::npos;
}

} // namespace

bool looksQuoted(std::string_view line)
{
    auto trimmed = platform::trimField(line);
    // A shorter line probes only what it has; an empty one probes nothing, so `any_of` gives
    // false.
    auto probe = std::string_view{trimmed}.substr(0, kQuoteProbe);
    return std::any_of(probe.begin(), probe.end(), [](char c) { return !plainCharacter(c); });
}

std::vector<PaneLine> paneLines(std::string_view text)
{
    std::vector<PaneLine> lines;
    bool detect = true;
    // Each pass drops the line and its CR LF from `text`, so trailing bytes without CR LF never
    // become a line.
    for (auto end = text.find(kCrLf); end != std::string_view::npos; end = text.find(kCrLf)) {
        auto line = text.substr(0, end);
        text.remove_prefix(end + kCrLf.size());
        auto shown = line.substr(0, kPaneLineWidth);
        if (platform::trimField(shown) == kQuotesOff)
            detect = false;
        lines.push_back({shown, detect && looksQuoted(shown)});
    }
    return lines;
}

} // namespace falvor
