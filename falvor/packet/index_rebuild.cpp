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

    // Gathered per conference first, so each index file is written once.
    std::map<std::uint16_t, std::vector<MessageIndexEntry>> records;
    file->forEachMessage([&records](std::uint64_t block, const MessageHeader& header) {
        if (!isPseudoConference(header.conference()))
            records[header.conference()].push_back({blockNumber(block), MessageIndexEntry::writtenConferenceByte});
    });

    const auto parent = std::filesystem::path{messagesPath}.parent_path();
    const std::string directory = parent.empty() ? std::string{"."} : parent.string();
    for (const auto& [conference, entries] : records) {
        if (auto status = appendIndexEntries(platform::joinPath(directory, indexFileName(conference)), entries); !status)
            return status;
    }
    return platform::Status::success();
}

} // namespace falvor
