/*
 * Exercises MessageCursor, which opens a conference of a packet, orders and filters its messages,
 * and moves between messages and conferences. When a conference is fully read, it asks through the
 * recording ui. Each test builds a NavigationPacket, adds conferences, calls finish, and only then
 * builds the cursor on cursorPacket() and packet.ui. Answers queued in ui.answers decide each
 * prompt, and ui.log records what was shown. Read marks set before a conference opens decide where
 * it starts. The Walk fixture adds REPLIES and PERSONAL beside three ordinary conferences.
 */
#include "falvor/session/message_cursor.h"

#include "falvor/packet/message_index.h"
#include "platform/base/files.h"
#include "tests/session/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using falvor::MessageCursor;
using falvor::NavigationSettings;
using navigation_testing::NavigationPacket;
using navigation_testing::RecordingListener;
using navigation_testing::TestMessage;

// Log entries the recording ui keeps, each prefixed with the kind of prompt. They must match the
// cursor's wording character for character.
const std::string kSkipped = "show Status: All messages in this conference have been skiped";
const std::string kReRead = "ask Read Messages: You have already read the messages in this conference, "
                            "would you like to re-read them?";

// Test messages that carry only a number. In these tests each number becomes the message's key.
std::vector<TestMessage> numbered(std::initializer_list<int> numbers)
{
    std::vector<TestMessage> messages;
    for (int number : numbers)
        messages.push_back({number});
    return messages;
}

// Requires a current message. Callers assert that open or the move succeeded before calling.
std::uint32_t shownKey(const MessageCursor& cursor)
{
    return cursor.current()->key;
}

TEST(NormalisedSubject, UpperCasesAndDropsTheFirstReply)
{
    struct Case {
        std::string field;
        std::string expected;
    };
    // "Where: here" becomes "WHERE: HERE", and removing the first "RE:" leaves "WHE HERE". In "Re:
    // Re: Lunch" only the first goes, and the leading blank left over is trimmed.
    for (const auto& [field, expected] : std::vector<Case>{
             {"  Re: Lunch  ", "LUNCH"},
             {"LUNCH", "LUNCH"},
             {"re: lunch", "LUNCH"},
             {"Re: Re: Lunch", "RE: LUNCH"},
             // The first "RE:" goes wherever it stands.
             {"Where: here", "WHE HERE"},
             {"", ""},
         })
        EXPECT_EQ(falvor::normalisedSubject(field), expected) << field;
}

TEST(MessageCursor, PresentsMessagesInNumberOrderWhateverTheIndexOrder)
{
    NavigationPacket packet;
    auto general = packet.addConference(1, "GENERAL", numbered({12, 10, 11}));
    packet.finish();
    MessageCursor cursor{packet.cursorPacket(), packet.ui};

    ASSERT_TRUE(cursor.open(general));
    std::vector<std::uint32_t> keys{shownKey(cursor)};
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(cursor.next());
        keys.push_back(shownKey(cursor));
    }
    // The index lists 12, 10, 11, yet stepping shows 10, 11, 12.
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{10, 11, 12}));
}

TEST(MessageCursor, SortPresentsEqualSubjectsTogetherInListOrder)
{
    NavigationPacket packet;
    auto general = packet.addConference(1, "GENERAL",
                                        {{3, "LUNCH"}, {1, "Re: Lunch"}, {2, "Other"}, {4, "re: lunch"}, {5, "Apples"}});
    packet.finish();
    MessageCursor cursor{packet.cursorPacket(), packet.ui};
    cursor.setSettings({.sort = true});

    ASSERT_TRUE(cursor.open(general));
    std::vector<std::uint32_t> keys;
    for (std::int32_t position = 1; position <= cursor.listedCount(); ++position)
        keys.push_back(cursor.entryAt(position)->key);
    // After normalising, the subjects are LUNCH (3), LUNCH (1), OTHER (2), LUNCH (4) and APPLES
    // (5). Sorting gives APPLES, the three LUNCH in number order 1, 3, 4, then OTHER.
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{5, 1, 3, 4, 2}));

    // The index counts in message order.
    cursor.last();
    // The last sorted entry is message 2, which is second among 1 to 5 in number order.
    EXPECT_EQ(cursor.indexPosition(), 2);
}

TEST(MessageCursor, TwitListsLeaveMessagesOut)
{
    NavigationPacket packet;
    std::string manyFroms;
    for (int i = 1; i <= 20; ++i)
        manyFroms += "nobody" + std::to_string(i) + "\r\n";
    // The three file names differ in case. The To and Subject lists still take effect.
    packet.writeTwits("SkipTo.Orv", "bob\r\n");
    packet.writeTwits("skipfrom.orv", manyFroms + "CAROL\r\n");
    packet.writeTwits("SkipSubj.Orv", "\r\n\r\nspam\r\n");
    auto general = packet.addConference(1, "GENERAL",
                                        {{1, "Hi", "BOBBY"},
                                         {2, "Hi", "Bob Smith"},
                                         {3, "Hi", "ALICE", "Carol"},
                                         {4, "Cheap SPAM here"},
                                         {5, "Plain"}});
    packet.finish();
    MessageCursor cursor{packet.cursorPacket(), packet.ui};

    ASSERT_TRUE(cursor.open(general));
    // Carol is the 21st From entry; the Subject entry on the third line
    // counts, as the From list goes on past the empty lines.
    std::vector<std::uint32_t> keys;
    for (const auto& entry : cursor.messageList())
        keys.push_back(entry.key);
    // "bob" in the To list removes BOBBY and Bob Smith, and "spam" removes "Cheap SPAM here".
    // Carol, past the From list's twentieth entry, keeps message 3.
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{3, 5}));
    // The conference's count in the table drops to the listed messages, while fullCount keeps the
    // total until restoreFullCount puts it back.
    EXPECT_EQ(packet.table.at(general).count, 2);
    EXPECT_EQ(cursor.fullCount(), 5);
    cursor.restoreFullCount();
    EXPECT_EQ(packet.table.at(general).count, 5);
}

TEST(MessageCursor, ConferenceWithEveryMessageSkippedFails)
{
    NavigationPacket packet;
    packet.writeTwits("SkipFrom.Orv", "someone\r\n");
    auto general = packet.addConference(1, "GENERAL", numbered({1, 2}));
    packet.finish();
    MessageCursor cursor{packet.cursorPacket(), packet.ui};

    EXPECT_FALSE(cursor.open(general));
    EXPECT_TRUE(cursor.failed());
    // With both messages filtered out, open fails, shows the skipped notice and sets the table
    // count to 0.
    EXPECT_EQ(packet.ui.log, std::vector<std::string>{kSkipped});
    EXPECT_EQ(packet.table.at(general).count, 0);
}

TEST(MessageCursor, MissingIndexFailsWithoutAMessage)
{
    NavigationPacket packet;
    auto empty = packet.addConference(1, "GENERAL", {});
    packet.finish();
    // The table claims four messages where the index has none. Open then fails without any prompt,
    // and later moves fail too.
    packet.table.setCount(empty, 4);
    MessageCursor cursor{packet.cursorPacket(), packet.ui};

    EXPECT_FALSE(cursor.open(empty));
    EXPECT_TRUE(cursor.failed());
    EXPECT_TRUE(packet.ui.log.empty());
    EXPECT_FALSE(cursor.next());
    EXPECT_FALSE(cursor.first());
}

TEST(MessageCursor, OpenStartsAtTheFirstUnreadOrAsksToReRead)
{
    struct Case {
        std::vector<int> read;
        std::deque<bool> answers;
        bool shows;
        std::int32_t position;
        bool asked;
    };
    // Numbers sit in order 10, 11, 12. For example, with 10 and 11 read, the first unread is 12 at
    // position 3. With only 11 read, 10 at position 1 is unread. With all read, the cursor asks,
    // and the answer decides whether it shows from position 1 or fails.
    for (const auto& c : std::vector<Case>{
             {{}, {}, true, 1, false},
             {{10, 11}, {}, true, 3, false},
             {{11}, {}, true, 1, false},
             {{10, 11, 12}, {true}, true, 1, true},
             {{10, 11, 12}, {false}, false, 1, true},
         }) {
        NavigationPacket packet;
        auto general = packet.addConference(1, "GENERAL", numbered({12, 10, 11}));
        packet.finish();
        for (int number : c.read)
            packet.marks.markRead(1, number);
        packet.ui.answers = c.answers;
        MessageCursor cursor{packet.cursorPacket(), packet.ui};

        EXPECT_EQ(cursor.open(general), c.shows);
        EXPECT_EQ(cursor.failed(), !c.shows);
        EXPECT_EQ(cursor.position(), c.position);
        EXPECT_EQ(cursor.readCount(), static_cast<std::int32_t>(c.read.size()));
        EXPECT_EQ(cursor.reRead(), c.asked && c.shows);
        EXPECT_EQ(packet.ui.log, c.asked ? std::vector<std::string>{kReRead} : std::vector<std::string>{});
    }
}

// Three conferences, REPLIES with one reply and PERSONAL; conference 2
// fully read.
struct Walk : testing::Test {
    // Positions of FIRST, SECOND and THIRD in the conference table.
    NavigationPacket packet;
    std::size_t first, second, third;
    RecordingListener listener;

    Walk()
    {
        first = packet.addConference(1, "FIRST", numbered({1, 2}));
        second = packet.addConference(2, "SECOND", numbered({5, 6}));
        third = packet.addConference(3, "THIRD", numbered({8, 9}));
        // PERSONAL gets message 2 of conference 1, and REPLIES gets one reply with key 1.
        packet.addPseudoConferences({{1, 2}}, {{1, "My reply"}});
        packet.finish();
        packet.marks.markRead(2, 5);
        packet.marks.markRead(2, 6);
        packet.marks.markRead(3, 8);
    }

    // One yes answer is queued so a fully read conference opens anyway. The log and answers are
    // then cleared so each check sees only what the moves after opening cause.
    MessageCursor openOnLast(std::size_t conference, NavigationSettings settings)
    {
        MessageCursor cursor{packet.cursorPacket(), packet.ui};
        cursor.setSettings(settings);
        cursor.addListener(listener);
        packet.ui.answers.push_back(true);
        EXPECT_TRUE(cursor.open(conference));
        packet.ui.log.clear();
        packet.ui.answers.clear();
        cursor.last();
        return cursor;
    }
};

TEST_F(Walk, NextAtTheEndWithScanNotifyOffShowsEveryMessageOfTheNextConference)
{
    auto cursor = openOnLast(first, {.beepOnConference = true});
    // With scan notify off, SECOND opens at its first message without asking, though fully read,
    // and beeps once on the change.
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(packet.ui.beeps, 1);
    EXPECT_EQ(cursor.conference(), second);
    EXPECT_EQ(shownKey(cursor), 5u);
    EXPECT_TRUE(cursor.reRead());
    EXPECT_TRUE(packet.ui.log.empty());
    EXPECT_FALSE(cursor.lastShown());
    EXPECT_EQ(packet.table.currentPosition(), second);
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(shownKey(cursor), 6u);
    // The listener hears only the move into SECOND at position 1. Neither the open nor the step
    // within SECOND adds a change.
    EXPECT_EQ(listener.changes, (std::vector<std::pair<std::size_t, std::int32_t>>{{second, 1}}));
}

TEST_F(Walk, NextWithScanNotifyOnAsksAboutAFullyReadConferenceAndSkipsReadMessages)
{
    auto cursor = openOnLast(first, {.scanNotify = true});
    packet.ui.answers = {false};
    // Declining the re-read of SECOND makes next fail. No beep sounds, as beeping is off here.
    EXPECT_FALSE(cursor.next());
    EXPECT_TRUE(cursor.failed());
    EXPECT_EQ(packet.ui.log, std::vector<std::string>{kReRead});
    EXPECT_EQ(packet.ui.beeps, 0);

    auto onThird = openOnLast(third, {.scanNotify = true});
    onThird.first();
    packet.marks.markRead(3, 9);
    // Nothing unread remains: on to the next conference with messages,
    // PERSONAL (REPLIES is passed over), where every message shows.
    ASSERT_TRUE(onThird.next());
    EXPECT_EQ(onThird.conference(), packet.position(falvor::personalConference));
    EXPECT_EQ(onThird.position(), 1);
    EXPECT_TRUE(onThird.reRead());
}

TEST_F(Walk, ScanNotifyOnStartsANewConferenceAtItsFirstUnread)
{
    packet.marks.markRead(1, 1);
    auto cursor = openOnLast(second, {.scanNotify = true});
    ASSERT_TRUE(cursor.nextConference());
    EXPECT_EQ(cursor.conference(), third);
    // Message 8 is read, so THIRD starts on 9 with no re-read.
    EXPECT_EQ(shownKey(cursor), 9u);
    EXPECT_FALSE(cursor.reRead());
}

TEST_F(Walk, ReScanRepliesVisitsReplies)
{
    struct Case {
        bool reScan;
        std::uint16_t after;
    };
    for (const auto& c : {Case{false, falvor::personalConference}, Case{true, falvor::repliesConference}}) {
        auto cursor = openOnLast(packet.position(falvor::personalConference), {.reScanReplies = c.reScan});
        ASSERT_TRUE(cursor.next());
        // Without the setting, next after PERSONAL wraps to FIRST. With it, REPLIES comes next and
        // shows reply 1.
        auto expected = c.reScan ? packet.position(falvor::repliesConference) : first;
        EXPECT_EQ(cursor.conference(), expected);
        if (c.reScan) {
            EXPECT_TRUE(cursor.replies());
            EXPECT_EQ(shownKey(cursor), 1u);
        }
    }
}

// A reply's number field holds the number of its conference, which is no
// message number: nothing in REPLIES counts as read, so nothing asks.
TEST_F(Walk, NothingInRepliesCountsAsRead)
{
    // A read mark exists in conference 1, yet in REPLIES the read count stays 0 and the first
    // unread is position 1.
    packet.marks.markRead(1, 1);
    for (const bool scanNotify : {false, true}) {
        SCOPED_TRACE(scanNotify);
        auto cursor =
            openOnLast(packet.position(falvor::personalConference), {.scanNotify = scanNotify, .reScanReplies = true});
        ASSERT_TRUE(cursor.next());
        ASSERT_TRUE(cursor.replies());
        EXPECT_EQ(cursor.readCount(), 0);
        EXPECT_EQ(cursor.firstUnread(), 1);
        EXPECT_TRUE(packet.ui.log.empty());
    }
}

TEST_F(Walk, InPersonalNextShowsReadMessagesToo)
{
    packet.marks.markRead(1, 2);
    MessageCursor cursor{packet.cursorPacket(), packet.ui};
    // PERSONAL opens without asking, even though its only message is marked read.
    ASSERT_TRUE(cursor.open(packet.position(falvor::personalConference)));
    EXPECT_TRUE(packet.ui.log.empty());
    EXPECT_EQ(shownKey(cursor), 2u);
    EXPECT_TRUE(cursor.personal());
}

TEST_F(Walk, PreviousOnTheFirstMessageGoesToThePreviousConference)
{
    auto cursor = openOnLast(third, {});
    cursor.first();
    ASSERT_TRUE(cursor.previous());
    EXPECT_EQ(cursor.conference(), second);
    // Stepping back lands on the first message of the previous conference, not its last. SECOND is
    // fully read, so this is a re-read.
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_TRUE(cursor.reRead());
    EXPECT_EQ(listener.changes.back().first, second);

    // From the first conference the search wraps to the last one with
    // messages, passing over REPLIES.
    auto onFirst = openOnLast(first, {});
    onFirst.first();
    ASSERT_TRUE(onFirst.previous());
    EXPECT_EQ(onFirst.conference(), packet.position(falvor::personalConference));
}

TEST_F(Walk, PreviousConferenceWithScanNotifyStandsOnTheLastRead)
{
    packet.marks.markRead(1, 1);
    auto cursor = openOnLast(second, {.scanNotify = true});
    // With scan notify on, FIRST opens on message 1, its one read message.
    ASSERT_TRUE(cursor.previousConference());
    EXPECT_EQ(cursor.conference(), first);
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_EQ(cursor.readCount(), 1);
}

TEST_F(Walk, NoOtherConferenceWithMessagesRebuildsTheCurrentOne)
{
    // Every other conference is emptied, so both conference moves reopen FIRST at position 1.
    for (auto position : {second, third, packet.position(falvor::personalConference),
                          packet.position(falvor::repliesConference)})
        packet.table.setCount(position, 0);
    auto cursor = openOnLast(first, {});
    ASSERT_TRUE(cursor.nextConference());
    EXPECT_EQ(cursor.conference(), first);
    EXPECT_EQ(cursor.position(), 1);
    ASSERT_TRUE(cursor.previousConference());
    EXPECT_EQ(cursor.conference(), first);
}

// The reply store compacted under a REPLIES reader: its list is built
// anew, on the reply it showed while that is still there, and a list with
// nothing left fails, so the window closes.
TEST(MessageCursor, ReloadKeepsTheShownReplyWhileItIsThere)
{
    NavigationPacket packet;
    packet.addConference(1, "MAIN", numbered({1}));
    packet.addPseudoConferences({}, {{1, "First"}, {2, "Second"}});
    packet.finish();
    MessageCursor cursor{packet.cursorPacket(), packet.ui};
    ASSERT_TRUE(cursor.open(packet.position(falvor::repliesConference)));
    cursor.last();

    const std::string index = packet.work.file("65001.NDX");
    auto records = falvor::readIndexFile(index);
    ASSERT_TRUE(records && records->size() == 2);
    records->erase(records->begin());
    platform::removeFile(index);
    // Rewrites the REPLIES index without its first record, so only reply 2 remains.
    ASSERT_TRUE(falvor::appendIndexEntries(index, *records).ok());
    ASSERT_TRUE(cursor.reload());
    EXPECT_EQ(cursor.listedCount(), 1);
    // Reply 2 was shown before the reload and is still listed, so the cursor stays on it, now at
    // position 1.
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_EQ(shownKey(cursor), 2u);
    EXPECT_EQ(packet.table.at(cursor.conference()).count, 1);

    testing_support::writeFile(index, "");
    // An empty index leaves nothing to list, so reload fails with no prompt.
    EXPECT_FALSE(cursor.reload());
    EXPECT_TRUE(cursor.failed());
    EXPECT_TRUE(packet.ui.log.empty());
}

TEST_F(Walk, MoveToBlockFallsBackToTheLastPosition)
{
    auto cursor = openOnLast(first, {});
    cursor.moveToBlock(cursor.entryAt(1)->block);
    EXPECT_EQ(cursor.position(), 1);
    cursor.moveToBlock(77'777);
    // An unknown block leaves the cursor at position 2, which here is both where it stood and the
    // last entry.
    EXPECT_EQ(cursor.position(), 2);
}

} // namespace
