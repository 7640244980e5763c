#include "falvor/packet/index_rebuild.h"

#include "falvor/packet/message_file.h"
#include "falvor/packet/message_index.h"
#include "platform/base/locations.h"

#include <filesystem>
#include <limits>
#include <map>
#include <vector>

namespace falvor {
namespace {

bool isPseudoConference(std::uint16_t conference)
{
    return conference == personalConference || conference == repliesConference || conference == searchConference;
}

std::int32_t blockNumber(std::uint64_t block)
{
    constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(block, largest));
}

} // namespace

platform::Status rebuildIndexes(const std::string& messagesPath)
{
    const auto file = MessageFile::open(messagesPath);
    if (!file)
        return platform::Status::failure("Cannot read " + messagesPath);

    const auto parent = std::filesystem::path{messagesPath}.parent_path();
    const std::string directory = parent.empty() ? std::string{"."} : parent.string();

    // Gathered per conference, so each index file is written in few large
    // pieces; flushed every so many records, so a huge (or hostile)
    // MESSAGES.DAT costs no more memory than a modest one.
    constexpr std::size_t flushEvery = std::size_t{1} << 20;
    std::map<std::uint16_t, std::vector<MessageIndexEntry>> records;
    std::size_t pending = 0;
    platform::Status status = platform::Status::success();
    const auto flush = [&] {
        for (const auto& [conference, entries] : records) {
            if (status)
                status = appendIndexEntries(platform::joinPath(directory, indexFileName(conference)), entries);
        }
        records.clear();
        pending = 0;
    };
    file->forEachMessage([&](std::uint64_t block, const MessageHeader& header) {
        if (isPseudoConference(header.conference()))
            return;
        records[header.conference()].push_back({blockNumber(block), MessageIndexEntry::writtenConferenceByte});
        if (++pending == flushEvery)
            flush();
    });
    flush();
    return status;
}

} // namespace falvor
