#include "falvor/packet/message_index.h"

#include "falvor/packet/binary_file.h"
#include "falvor/packet/msbin.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cstdio>

namespace falvor {

MessageIndexEntry MessageIndexEntry::parse(std::span<const std::uint8_t, size> bytes)
{
    return {msbinToInt(bytes.first<4>()), bytes[4]};
}

std::array<std::uint8_t, MessageIndexEntry::size> MessageIndexEntry::encode() const
{
    const MsbinSingle value = intToMsbin(block);
    return {value[0], value[1], value[2], value[3], conferenceByte};
}

std::string indexFileName(std::uint16_t conference)
{
    if (conference == personalConference)
        return "PERSONAL.NDX";
    return platform::padLeft(std::to_string(conference), 3, '0') + ".NDX";
}

std::optional<std::uint16_t> conferenceOfIndexFile(std::string_view fileName)
{
    constexpr std::string_view extension = ".NDX";
    if (fileName.size() <= extension.size()
        || !platform::equalsNoCase(fileName.substr(fileName.size() - extension.size()), extension))
        return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - extension.size());
    if (platform::equalsNoCase(fileName, indexFileName(personalConference)))
        return personalConference;
    // At most five digits: the name of a 16-bit number, with its own padding.
    if (stem.size() > 5 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = std::stoul(std::string{stem});
    if (number > 0xFFFF || indexFileName(static_cast<std::uint16_t>(number)) != platform::toUpperAscii(fileName))
        return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

std::optional<std::vector<MessageIndexEntry>> readIndexFile(const std::string& path)
{
    const auto file = BinaryFile::openForReading(path);
    if (!file)
        return std::nullopt;
    std::vector<MessageIndexEntry> entries;
    std::vector<std::uint8_t> chunk(4096 * MessageIndexEntry::size);
    std::uint64_t offset = 0;
    // Chunks are whole records, so only the file's last record can be short.
    for (std::size_t got; (got = file->readAt(offset, chunk)) > 0; offset += got) {
        for (std::size_t at = 0; at + MessageIndexEntry::size <= got; at += MessageIndexEntry::size)
            entries.push_back(MessageIndexEntry::parse(std::span{chunk}.subspan(at).first<MessageIndexEntry::size>()));
        if (got < chunk.size())
            break;
    }
    return entries;
}

std::optional<std::int64_t> countIndexRecords(const std::string& path)
{
    const auto bytes = platform::fileSize(path);
    if (!bytes)
        return std::nullopt;
    return static_cast<std::int64_t>(*bytes / MessageIndexEntry::size);
}

platform::Status appendIndexEntries(const std::string& path, std::span<const MessageIndexEntry> entries)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return platform::Status::failure("Cannot open the index file " + path);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(entries.size() * MessageIndexEntry::size);
    for (const MessageIndexEntry& entry : entries) {
        const auto record = entry.encode();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        return platform::Status::failure("Cannot write the index file " + path);
    return platform::Status::success();
}

} // namespace falvor
