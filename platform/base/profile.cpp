#include "platform/base/profile.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return trimBlanks(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// The key and raw value of a "key=value" line; comments and other lines
// give nothing.
std::optional<KeyLine> keyOf(std::string_view line)
{
    const auto trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimBlanks(line.substr(0, equals)), line.substr(equals + 1)};
}

std::string_view cleanValue(std::string_view raw)
{
    auto value = trimBlanks(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

struct Place {
    std::optional<std::size_t> keyLine;     // the line holding the key
    std::optional<std::size_t> sectionLine; // the first matching section header
    std::size_t insertAt = 0;               // after the last non-blank line of that section
};

Place locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Place place;
    bool inSection = false;
    bool inFirstSection = false; // new keys go at the end of the first one
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOf(lines[i])) {
            inSection = equalsNoCase(*name, section);
            inFirstSection = inSection && !place.sectionLine;
            if (inFirstSection) {
                place.sectionLine = i;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = keyOf(lines[i]); entry && equalsNoCase(entry->key, key)) {
            place.keyLine = i;
            return place;
        }
        if (inFirstSection && !trimBlanks(lines[i]).empty())
            place.insertAt = i + 1;
    }
    return place;
}

// Line breaks would split the entry and plant other keys in the file.
std::string singleLine(std::string_view text)
{
    std::string line{text};
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

bool isBlankOrQuote(char c) { return kBlanks.find(c) != std::string_view::npos || c == '"' || c == '\''; }

// The value as written after "key=": cleanValue() trims blanks and takes
// off one pair of quotes, so a value it would change goes in quotes.
std::string storedValue(std::string_view value)
{
    std::string line = singleLine(value.substr(0, value.find('\0')));
    if (!line.empty() && (isBlankOrQuote(line.front()) || isBlankOrQuote(line.back())))
        return '"' + line + '"';
    return line;
}

// Splits the file's text at CR LF, LF or a lone CR; `crlf` tells whether
// the first line ended in CR LF.
void splitLines(std::string_view text, std::vector<std::string>& lines, bool& crlf)
{
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const bool hasCrLf = text.substr(end, 2) == "\r\n";
        if (lines.empty())
            crlf = hasCrLf;
        lines.emplace_back(text.substr(start, end - start));
        start = end + (hasCrLf ? 2 : 1);
    }
}

} // namespace

ProfileFile ProfileFile::load(const std::string& path)
{
    ProfileFile profile;
    if (const auto text = readFileBytes(path))
        splitLines(*text, profile.lines_, profile.crlf_);
    return profile;
}

Status ProfileFile::loadForUpdate(const std::string& path, ProfileFile& profile)
{
    profile = ProfileFile{};
    int error = 0;
    const auto text = readFileBytes(path, SIZE_MAX, &error);
    if (text)
        splitLines(*text, profile.lines_, profile.crlf_);
    else if (error != ENOENT)
        return Status::failure("Cannot read " + path + ": " + std::strerror(error));
    return Status::success();
}

std::string ProfileFile::get(std::string_view section, std::string_view key, std::string_view fallback,
                             std::size_t bufferSize) const
{
    const Place place = locate(lines_, section, key);
    std::string_view value = place.keyLine ? cleanValue(keyOf(lines_[*place.keyLine])->value) : fallback;
    if (bufferSize == 0)
        return {};
    return std::string{value.substr(0, bufferSize - 1)};
}

bool ProfileFile::contains(std::string_view section, std::string_view key) const
{
    return locate(lines_, section, key).keyLine.has_value();
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    const Place place = locate(lines_, section, key);
    if (place.keyLine) {
        // The file's own spelling of the key stays.
        std::string& line = lines_[*place.keyLine];
        line = std::string{keyOf(line)->key} + "=" + storedValue(value);
        return;
    }
    std::string entry = singleLine(key) + "=" + storedValue(value);
    if (place.sectionLine) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.insertAt), std::move(entry));
        return;
    }
    if (!lines_.empty() && !trimBlanks(lines_.back()).empty())
        lines_.emplace_back();
    lines_.push_back("[" + singleLine(section) + "]");
    lines_.push_back(std::move(entry));
}

Status ProfileFile::save(const std::string& path) const
{
    std::string content;
    const std::string_view lineEnd = crlf_ ? "\r\n" : "\n";
    for (const auto& line : lines_)
        (content += line) += lineEnd;
    return writeFileAtomically(path, content);
}

std::string getProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view fallback, std::size_t bufferSize)
{
    return ProfileFile::load(path).get(section, key, fallback, bufferSize);
}

Status writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view value)
{
    ProfileFile profile;
    if (Status status = ProfileFile::loadForUpdate(path, profile); !status)
        return status;
    profile.set(section, key, value);
    return profile.save(path);
}

} // namespace platform
