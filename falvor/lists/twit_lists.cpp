#include "falvor/lists/twit_lists.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <filesystem>

namespace falvor {
namespace {

std::string fieldOf(const MessageHeader& header, TwitField field)
{
    switch (field) {
    case TwitField::To: return header.to();
    case TwitField::From: return header.from();
    case TwitField::Subject: return header.subject();
    }
    return {};
}

// The file's lines without their CR LF (a bare LF ends a line too); text
// after the last line end is a last line.
std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        auto end = bytes.find('\n');
        auto line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

std::string_view twitFileName(TwitField field)
{
    switch (field) {
    case TwitField::To: return "SkipTo.Orv";
    case TwitField::From: return "SkipFrom.Orv";
    case TwitField::Subject: return "SkipSubj.Orv";
    }
    return {};
}

std::string twitFilePath(const std::string& programDirectory, TwitField field)
{
    auto name = twitFileName(field);
    if (auto found = platform::findFileNoCase(programDirectory, name))
        return *found;
    return programDirectory + "/" + std::string{name};
}

std::vector<std::string> readTwitFile(const std::string& programDirectory, TwitField field, std::size_t lineLimit)
{
    auto bytes = platform::readFileBytes(twitFilePath(programDirectory, field));
    if (!bytes)
        return {};
    auto lines = splitLines(*bytes);
    for (auto& line : lines)
        if (line.size() > lineLimit)
            line.resize(lineLimit);
    return lines;
}

platform::Status writeTwitFile(const std::string& programDirectory, TwitField field,
                               const std::vector<std::string>& lines)
{
    auto path = twitFilePath(programDirectory, field);
    if (lines.empty()) {
        if (platform::fileExists(path) && !platform::removeFile(path))
            return platform::Status::failure("Cannot delete " + path);
        return platform::Status::success();
    }
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    // A list kept elsewhere through a symbolic link is written there, not
    // replaced by a file of its own.
    std::error_code unresolved;
    if (auto target = std::filesystem::canonical(path, unresolved); !unresolved)
        path = target.string();
    return platform::writeFileAtomically(path, bytes);
}

TwitLists TwitLists::load(const std::string& programDirectory)
{
    TwitLists lists;
    for (auto field : kTwitFields) {
        auto lines = readTwitFile(programDirectory, field, kEntryLength);
        for (std::size_t i = 0; i < lines.size() && i < kEntries; ++i)
            lists.setEntry(field, i, std::move(lines[i]));
    }
    return lists;
}

void TwitLists::setEntry(TwitField field, std::size_t index, std::string text)
{
    if (text.size() > kEntryLength)
        text.resize(kEntryLength);
    entries_.at(static_cast<std::size_t>(field)).at(index) = std::move(text);
}

bool TwitLists::matches(const MessageHeader& header) const
{
    for (std::size_t j = 0; j < kEntries; ++j) {
        bool anyEntry = false;
        for (auto field : kTwitFields) {
            const auto& raw = entry(field, j);
            if (raw.empty())
                continue;
            anyEntry = true;
            auto key = platform::toUpperAscii(platform::trimField(raw));
            if (!key.empty() && platform::toUpperAscii(fieldOf(header, field)).find(key) != std::string::npos)
                return true;
        }
        if (!anyEntry)
            return false;
    }
    return false;
}

} // namespace falvor
