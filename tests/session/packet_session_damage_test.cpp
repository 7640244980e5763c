// Packets with damaged files open or fail with a message, never crash, and
// the replies written for them always reach the reply packet.

#include "tests/session/session_fixture.h"

#include "falvor/packet/message_text.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using session_testing::SessionFixture;

class DamagedPacket : public ::testing::Test, public SessionFixture {};

TEST_F(DamagedPacket, OpensOrFailsCleanlyAndKeepsTheRepliesWhateverTheBytes)
{
    const std::string packet = makeSamplePacket("HURT.QWK");
    const session_testing::ArchiveEntries sound = session_testing::readArchive(packet);
    std::mt19937 random{20261212};
    int repliesPacked = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        session_testing::ArchiveEntries entries = sound;
        // Damage one to three files: flip bytes, cut them short, or both.
        const int damaged = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < damaged; ++i) {
            auto entry = std::next(entries.begin(), static_cast<long>(random() % entries.size()));
            std::string& bytes = entry->second;
            if (bytes.empty())
                continue;
            for (int flips = static_cast<int>(random() % 16); flips > 0; --flips)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            if (random() % 2)
                bytes.resize(random() % (bytes.size() + 1));
        }
        session_testing::writeArchive(packet, entries);
        ui.chosenPackets.push_back(packet);
        ui.answers.assign(4, false);
        if (!session.openPacket())
            continue;

        falvor::ReplyStore* store = session.replyStore();
        if (!store || !store->open())
            continue; // a damaged board identifier gets no reply files
        const std::string text = falvor::encodeMessageText({"Still here"});
        const std::string subject = "Round " + std::to_string(round);
        falvor::ReplyHeaderValues values;
        values.subject = subject;
        values.blockCount = static_cast<std::int32_t>(1 + text.size() / falvor::blockSize);
        ASSERT_TRUE(store->append({{falvor::makeReplyHeader(values), text}}).ok());
        const std::string replyPacket = session.replyPacketPath();
        ASSERT_TRUE(session.closePacket(falvor::CloseReason::Confirmed));
        const auto packed = session_testing::readArchive(replyPacket);
        ASSERT_FALSE(packed.empty());
        EXPECT_NE(packed.begin()->second.find(subject), std::string::npos);
        platform::removeFile(replyPacket);
        ++repliesPacked;
    }
    EXPECT_GT(repliesPacked, 50) << "most damage still leaves a packet to read";
}

} // namespace
