#pragma once

// Index files (*.NDX): a plain sequence of 5-byte records, each locating
// one message header by its 1-based block number.

#include "platform/base/status.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

constexpr std::uint16_t personalConference = 65000;
constexpr std::uint16_t repliesConference = 65001;
constexpr std::uint16_t searchConference = 65002;

struct MessageIndexEntry {
    static constexpr std::size_t size = 5;
    // What index files written here carry in the unused conference byte.
    static constexpr std::uint8_t writtenConferenceByte = 0x20;

    std::int32_t block = 0; // 1-based number of the header block
    std::uint8_t conferenceByte = writtenConferenceByte;

    static MessageIndexEntry parse(std::span<const std::uint8_t, size> bytes);
    std::array<std::uint8_t, size> encode() const;
};

// "001.NDX", "1234.NDX"; "PERSONAL.NDX" for the personal conference.
std::string indexFileName(std::uint16_t conference);
// The conference whose index file this is, by the same rule and without
// regard to case; nothing for any other name.
std::optional<std::uint16_t> conferenceOfIndexFile(std::string_view fileName);

// Every whole record of the file in file order; a trailing partial record
// is ignored. Nothing when the file cannot be read.
std::optional<std::vector<MessageIndexEntry>> readIndexFile(const std::string& path);
// file size / 5, without reading the records; nothing when there is no file.
std::optional<std::int64_t> countIndexRecords(const std::string& path);

// Appends records to the file, creating it when missing.
platform::Status appendIndexEntries(const std::string& path, std::span<const MessageIndexEntry> entries);

} // namespace falvor
