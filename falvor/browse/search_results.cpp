#include "falvor/browse/search_results.h"

#include "falvor/packet/conference_table.h"
#include "falvor/packet/message_index.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace falvor {

platform::Status writeSearchIndex(const std::string& workDirectory, std::span<const std::int32_t> blocks)
{
    const std::string path = platform::findFileNoCase(workDirectory, searchIndexFileName)
                                 .value_or(platform::joinPath(workDirectory, searchIndexFileName));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(blocks.size() * MessageIndexEntry::size);
    for (const std::int32_t block : blocks) {
        const auto record = MessageIndexEntry{block}.encode();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return platform::writeFileAtomically(path,
                                         std::string_view{reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::int64_t searchTotal(const ConferenceTable& conferences)
{
    std::int64_t total = 0;
    for (std::size_t position = 0; position < conferences.size(); ++position) {
        const Conference& conference = conferences.at(position);
        if (conference.number < personalConference)
            total += conference.count;
    }
    return std::max<std::int64_t>(total, 1);
}

std::string searchPercent(std::int64_t examined, std::int64_t total)
{
    const double percent = std::min(100.0, 100.0 * static_cast<double>(examined) / static_cast<double>(total));
    char text[8];
    std::snprintf(text, sizeof text, "%3.0f%%", percent);
    return text;
}

} // namespace falvor
