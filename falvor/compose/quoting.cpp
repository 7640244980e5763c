#include "falvor/compose/quoting.h"

#include "falvor/compose/quote_templates.h"
#include "falvor/compose/word_wrap.h"
#include "falvor/lists/line_file.h"
#include "platform/base/fd_io.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace falvor {
namespace {

constexpr std::string_view crLf = "\r\n";
constexpr std::size_t plainLineLimit = 255;   // characters read of a line for plain quoting
constexpr std::size_t wrappedLineLimit = 100; // for re-flowed quoting
constexpr std::size_t shortestMarker = 2;     // a shared leading text shorter than this is no quote marker

std::string_view cut(std::string_view text, std::size_t limit)
{
    return text.substr(0, std::min(text.size(), limit));
}

// What both ways of quoting do first: the prefixes into the envelope and
// the quote header, unless a stored reply is being edited.
struct QuoteStart {
    std::string firstPrefix;
    std::string otherPrefix;
    std::string text;
};

QuoteStart startQuote(const MessageHeader& answered, const QuoteTemplates& templates, bool withHeader,
                      ReplyEnvelope& envelope)
{
    QuoteStart start{expandPrefix(templates.firstPrefix, answered), expandPrefix(templates.otherPrefix, answered), {}};
    envelope.firstQuotePrefix = cut(start.firstPrefix, quotePrefixLimit);
    envelope.otherQuotePrefix = cut(start.otherPrefix, quotePrefixLimit);
    const std::string header = platform::trimSpaces(templates.header);
    if (withHeader && !header.empty())
        start.text = expandQuoteHeader(header, answered) + "\r\n\r\n";
    return start;
}

std::size_t sharedLeadingLength(std::string_view a, std::string_view b)
{
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first
                                    - a.begin());
}

// The quote marker a line shares with the line before it, or else with
// the line after it. A line that is all shared ("Thanks" above "Thanks
// again", a rule of dashes drawn twice) is text of its own, not a marker
// with nothing after it.
std::size_t quoteMarkerLength(std::string_view current, std::string_view previous, std::string_view next)
{
    std::size_t length = previous.empty() ? 0 : sharedLeadingLength(current, previous);
    if (length == 0)
        length = sharedLeadingLength(current, next);
    return length < shortestMarker || length == current.size() ? 0 : length;
}

// Room left on a quoted line; a width that prefix and marker use up leaves
// one column, so every word still comes out.
std::size_t roomAfter(std::size_t marker, std::size_t prefix)
{
    return quoteWidth > marker + prefix ? quoteWidth - marker - prefix : 1;
}

// The re-flowed lines, without line ends.
std::vector<std::string> reflow(const std::vector<std::string_view>& lines, const QuoteStart& start)
{
    std::vector<std::string> out;
    bool first = true;
    std::string_view previous;
    std::string_view marker;
    std::string carry;
    const auto prefix = [&]() -> const std::string& { return first ? start.firstPrefix : start.otherPrefix; };
    const auto write = [&](const std::string& line) {
        out.push_back(line.empty() ? std::string{} : prefix() + std::string{marker} + line);
        if (first && !start.otherPrefix.empty())
            first = false;
    };

    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string_view current = cut(lines[i], wrappedLineLimit);
        const std::string_view next = cut(lines[i + 1], wrappedLineLimit);
        marker = current.substr(0, quoteMarkerLength(current, previous, next));
        const std::size_t width = roomAfter(marker.size(), prefix().size());
        previous = current;
        current.remove_prefix(marker.size());
        if (!carry.empty())
            carry += ' ';
        WrapSplit split = wordWrapSplit(carry + std::string{current}, width);
        carry = std::move(split.rest);
        write(split.line);
    }
    // Words carried past the last line get lines of their own.
    while (!carry.empty()) {
        WrapSplit split = wordWrapSplit(carry, roomAfter(marker.size(), prefix().size()));
        carry = std::move(split.rest);
        write(split.line);
    }
    return out;
}

// Writes the text to the work file and reads it back. The file is made
// anew: a link of that name is removed, never written through.
std::optional<std::string> throughWorkFile(const std::string& bytes, const std::string& workDirectory)
{
    if (workDirectory.empty())
        return std::nullopt; // no work directory: no file, rather than one in the root
    const std::string path = workDirectory + "/" + std::string{quoteWorkFileName};
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return std::nullopt;
    platform::FileDescriptor file{platform::retryOnInterrupt(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); })};
    if (!file.valid() || !platform::writeFully(file.get(), bytes.data(), bytes.size()) || !file.close())
        return std::nullopt;
    return platform::readFileBytes(path);
}

} // namespace

QuoteTemplates QuoteTemplates::from(const Settings& settings, const CfgRecord& record)
{
    return {settings.quotePrefix, settings.secondaryQuotePrefix, record.quoteHeaderTemplate()};
}

std::vector<std::string_view> textControlLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text);
            return lines;
        }
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end + 1);
    }
}

std::string quotePlain(std::string_view answeredText, const MessageHeader& answered, const QuoteTemplates& templates,
                       bool withPrefixes, ReplyEnvelope& envelope)
{
    QuoteStart start = startQuote(answered, templates, withPrefixes, envelope);
    const std::size_t room = !withPrefixes      ? quoteWidth
        : start.firstPrefix.size() < quoteWidth ? quoteWidth - start.firstPrefix.size()
                                                : 0;
    const auto lines = textControlLines(answeredText);
    bool first = true;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (withPrefixes) {
            start.text += first ? start.firstPrefix : start.otherPrefix;
            if (first && !templates.otherPrefix.empty())
                first = false;
        }
        start.text += cut(cut(lines[i], plainLineLimit), room);
        start.text += crLf;
    }
    return std::move(start.text);
}

std::string quoteWrapped(std::string_view answeredText, const MessageHeader& answered, const QuoteTemplates& templates,
                         const std::string& workDirectory, ReplyEnvelope& envelope)
{
    QuoteStart start = startQuote(answered, templates, true, envelope);
    std::string written;
    for (const auto& line : reflow(textControlLines(answeredText), start))
        written += line + std::string{crLf};
    // The work file is a by-product others may read; the quote is complete
    // without it. Either way its text is read line by line by the one
    // reader, so a line feed a prefix brought in ends a line alike.
    const std::optional<std::string> back = throughWorkFile(written, workDirectory);
    for (const auto& line : splitLines(back ? *back : written)) {
        start.text += line;
        start.text += crLf;
    }
    return std::move(start.text);
}

std::string quoteForReply(std::string_view answeredText, const MessageHeader& answered, const Settings& settings,
                          const CfgRecord& record, ReplyEnvelope& envelope)
{
    if (!settings.quoteRep)
        return {};
    const QuoteTemplates templates = QuoteTemplates::from(settings, record);
    if (settings.wordWrap)
        return quoteWrapped(answeredText, answered, templates, settings.workDirectory(), envelope);
    return quotePlain(answeredText, answered, templates, true, envelope);
}

std::string clipboardPrefix(std::string_view toName)
{
    const auto words = nameWords(toName);
    std::string prefix;
    for (std::size_t i = 0; i < words.size() && i < 2; ++i)
        prefix += words[i].front();
    return prefix + ">";
}

std::optional<std::string> quoteClipboard(std::string_view clipboardText, std::string_view toName)
{
    if (clipboardText.empty() || clipboardText.size() >= clipboardQuoteLimit)
        return std::nullopt;
    const std::string prefix = clipboardPrefix(toName);
    auto lines = textControlLines(clipboardText);
    if (lines.back().empty())
        lines.pop_back(); // the text ended with a line end
    std::string quoted;
    for (const auto line : lines) {
        quoted += prefix;
        quoted += cut(line, clipboardLineLimit);
        quoted += crLf;
    }
    return quoted;
}

} // namespace falvor
