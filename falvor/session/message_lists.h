#pragma once

// The two lists a reader walks through one conference: the messages in
// key order and, for reading by subject, the same messages grouped by
// their normalised subject.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

struct MessageEntry {
    std::uint32_t block = 0; // 0-based number of the header block
    std::uint32_t key = 0;   // message number; the reply serial in REPLIES
};

struct SubjectEntry {
    std::int32_t sequence = 0; // 1-based place in the MessageList
    std::string subject;       // normalised
};

// The subject field trimmed, upper-cased, its first "RE:" taken out and
// trimmed again, so "Re: Lunch" and "LUNCH" read alike.
std::string normalisedSubject(std::string_view subjectField);

// Collects the listed messages in file order, then orders them.
class MessageListBuilder {
public:
    void add(MessageEntry entry, std::string subject, bool read);

    // Orders the messages by key (equal keys keep their file order) and
    // the subjects by normalised subject, then by place among the
    // messages. Each subject entry names its message's place in the sorted
    // MessageList, so the two lists always agree. Answers the read flags
    // in message order.
    std::vector<bool> finish(std::vector<MessageEntry>& messages, std::vector<SubjectEntry>& subjects);

private:
    struct Pending {
        MessageEntry entry;
        std::string subject;
        bool read;
    };
    std::vector<Pending> pending_;
};

} // namespace falvor
