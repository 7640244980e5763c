#pragma once

#include "falvor/archive/reply_store.h"
#include "falvor/packet/message_file.h"
#include "falvor/packet/message_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reply_store_testing {

// A reply whose text is its subject on one line, padded to `textBlocks`
// blocks.
inline falvor::ReplyMessage makeReply(std::string_view subject, std::uint16_t logicalNumber, int textBlocks = 1)
{
    falvor::ReplyMessage message{
        falvor::makeReplyHeader({
            .conference = 3,
            .written = {2026, 12, 12, 14, 5},
            .to = "ALL",
            .from = "JOHN DOE",
            .subject = subject,
            .blockCount = 1 + textBlocks,
            .logicalNumber = logicalNumber,
        }),
        std::string{subject} + "\xE3",
    };
    message.textBlocks.resize(static_cast<std::size_t>(textBlocks) * falvor::blockSize, ' ');
    return message;
}

// Subjects and logical numbers of the messages a store file holds, in
// the order of its index.
struct Listed {
    std::string subject;
    std::uint16_t logicalNumber;
    bool operator==(const Listed&) const = default;
};

inline std::vector<Listed> listByIndex(const std::string& storePath, const std::string& indexPath)
{
    std::vector<Listed> listed;
    const auto file = falvor::MessageFile::open(storePath);
    const auto records = falvor::readIndexFile(indexPath);
    if (!file || !records)
        return listed;
    for (const auto& record : *records) {
        const auto header = file->readHeader(record.block);
        if (header)
            listed.push_back({header->subject(), header->logicalNumber()});
    }
    return listed;
}

inline std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << listed.subject << "#" << listed.logicalNumber;
}

} // namespace reply_store_testing
