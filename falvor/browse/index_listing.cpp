#include "falvor/browse/index_listing.h"

#include "falvor/packet/message_index.h"
#include "falvor/session/message_blocks.h"
#include "platform/base/files.h"

#include <algorithm>
#include <functional>

namespace falvor {
namespace {

unsigned char foldCase(char c)
{
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

bool beforeNoCase(const IndexEntry& a, const IndexEntry& b)
{
    return std::ranges::lexicographical_compare(a.text, b.text, std::less{}, foldCase, foldCase);
}

} // namespace

std::optional<std::vector<IndexEntry>> listConference(const CursorPacket& packet, std::uint16_t conference,
                                                      IndexOrder order)
{
    const auto indexPath = platform::findFileNoCase(packet.workDirectory, indexFileName(conference));
    const auto records = indexPath ? readIndexFile(*indexPath) : std::nullopt;
    if (!records)
        return std::nullopt;
    const bool replies = conference == repliesConference;
    const auto file = MessageBlocks::open(replies ? packet.replyFilePath() : packet.messagesPath);

    std::vector<IndexEntry> entries;
    entries.reserve(records->size());
    for (const MessageIndexEntry& record : *records) {
        if (record.block < 1 || !file)
            continue;
        const auto header = file->header(static_cast<std::uint32_t>(record.block - 1));
        if (!header)
            continue;
        IndexEntry entry;
        entry.block = static_cast<std::uint32_t>(record.block - 1);
        entry.conference = header->conference();
        entry.fields.number =
            replies ? std::uint32_t{header->logicalNumber()} : static_cast<std::uint32_t>(header->number());
        entry.fields.read = !replies && packet.marks.isRead(entry.conference, entry.fields.number);
        entry.fields.from = header->from();
        entry.fields.to = header->to();
        entry.fields.subject = header->subject();
        entry.text = indexLine(entry.fields, order);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), beforeNoCase);
    return entries;
}

void markEntryRead(IndexEntry& entry, IndexOrder order)
{
    entry.fields.read = true;
    entry.text = indexLine(entry.fields, order);
}

} // namespace falvor
