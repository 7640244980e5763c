/*
 * Checks writeReply given a session: a reply needs an open packet, and each part of a split reply
 * counts once in the session and once in the replies conference. The stored message carries the
 * number of the conference that the draft names by index. draftTo makes a draft of the given
 * number of lines for a conference index.
 */
#include "falvor/compose/reply_writer.h"

#include "falvor/packet/message_file.h"
#include "tests/session/session_fixture.h"

#include <gtest/gtest.h>

namespace {

class SessionReplyTest : public ::testing::Test, public session_testing::SessionFixture {
protected:
    falvor::ReplyClock clock = [] { return falvor::HeaderDateTime{2026, 12, 13, 10, 0}; };

    falvor::ReplyDraft draftTo(std::size_t conferenceIndex, int lines)
    {
        falvor::ReplyDraft draft;
        draft.lines.assign(static_cast<std::size_t>(lines), "text");
        draft.envelope.from = "ME";
        draft.envelope.to = "ALL";
        draft.envelope.conferenceIndex = conferenceIndex;
        return draft;
    }
};

TEST_F(SessionReplyTest, EveryPartCountsInReplies)
{
    // With no packet open there is nowhere to store a reply.
    ASSERT_FALSE(falvor::writeReply(session, draftTo(0, 1), {}, clock));

    ui.chosenPackets.push_back(makeSamplePacket("LIGHT.QWK"));
    ASSERT_TRUE(session.openPacket());
    const std::size_t replies = session.repliesPosition();
    // 96 lines split into two parts, so both counts become 2.
    ASSERT_TRUE(falvor::writeReply(session, draftTo(1, 96), {}, clock));
    EXPECT_EQ(session.replyCount(), 2);
    EXPECT_EQ(session.conferences().at(replies).count, 2);

    // Block 2 is the first reply, since block 1 is the store's own block.
    const auto messages = falvor::MessageFile::open(session.replyStore()->temporaryPath())->readMessage(2);
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->header.conference(), session.conferences().at(1).number);

    // An index one past the last conference is refused and nothing is added.
    EXPECT_FALSE(falvor::writeReply(session, draftTo(session.conferences().size(), 1), {}, clock));
    EXPECT_EQ(session.replyCount(), 2);
}

} // namespace
