#include "falvor/packet/index_rebuild.h"

#include "falvor/packet/binary_file.h"
#include "falvor/packet/message_header.h"
#include "falvor/packet/message_index.h"
#include "platform/base/locations.h"

#include <filesystem>
#include <limits>
#include <map>
#include <vector>

namespace falvor {
namespace {

// Reads of 256 KiB keep the scan about as fast as copying the file while
// staying small enough for the cache; messages are mostly a few blocks
// long, so chunks are read nearly back to back.
constexpr std::size_t chunkBlocks = 2048;

bool isPseudoConference(std::uint16_t conference)
{
    return conference == personalConference || conference == repliesConference || conference == searchConference;
}

std::int32_t blockNumber(std::uint64_t zeroBasedBlock)
{
    constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(zeroBasedBlock + 1, largest));
}

// Scans the file once and groups the records per conference.
std::map<std::uint16_t, std::vector<MessageIndexEntry>> collectRecords(const BinaryFile& file)
{
    std::map<std::uint16_t, std::vector<MessageIndexEntry>> records;
    const std::uint64_t totalBlocks = file.size() / blockSize;
    std::vector<std::uint8_t> chunk(chunkBlocks * blockSize);
    std::uint64_t chunkFirst = 0;
    std::uint64_t chunkCount = 0;

    // Block 0 is the packet's own header block; messages start after it.
    for (std::uint64_t block = 1; block < totalBlocks;) {
        if (block < chunkFirst || block >= chunkFirst + chunkCount) {
            chunkFirst = block;
            chunkCount = file.readAt(block * blockSize, chunk) / blockSize;
            if (chunkCount == 0)
                break;
        }
        const auto header = MessageHeader{std::span{chunk}.subspan((block - chunkFirst) * blockSize).first<blockSize>()};
        if (!isPseudoConference(header.conference()))
            records[header.conference()].push_back({blockNumber(block), MessageIndexEntry::writtenConferenceByte});
        const std::int32_t blocks = header.blockCount();
        block += blocks < 2 ? 1 : static_cast<std::uint64_t>(blocks);
    }
    return records;
}

} // namespace

platform::Status rebuildIndexes(const std::string& messagesPath)
{
    const auto file = BinaryFile::openForReading(messagesPath);
    if (!file)
        return platform::Status::failure("Cannot read " + messagesPath);
    const auto parent = std::filesystem::path{messagesPath}.parent_path();
    const std::string directory = parent.empty() ? std::string{"."} : parent.string();
    for (const auto& [conference, entries] : collectRecords(*file)) {
        if (auto status = appendIndexEntries(platform::joinPath(directory, indexFileName(conference)), entries); !status)
            return status;
    }
    return platform::Status::success();
}

} // namespace falvor
