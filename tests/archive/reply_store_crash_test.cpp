#include "tests/archive/reply_store_fixtures.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using falvor::ReplyStore;
using reply_store_testing::Listed;
using reply_store_testing::listByIndex;
using reply_store_testing::makeReply;

// The child stores replies one after another, saving (compacting and
// reopening) after every fourth, and reports each stored reply on `report`.
[[noreturn]] void storeRepliesUntilKilled(const std::string& work, int report)
{
    ReplyStore store{work, "MYBBS"};
    store.rebuildIndex();
    for (std::uint16_t number = 0; number < 10000; ++number) {
        const std::string subject = "reply " + std::to_string(number);
        if (!store.append({makeReply(subject, number, 1 + number % 3)}))
            _exit(2);
        if (::write(report, &number, sizeof number) != sizeof number)
            _exit(3);
        if (number % 4 == 3) {
            if (!store.close())
                _exit(4);
            store.rebuildIndex();
        }
    }
    _exit(0);
}

// Kills a child that is storing replies at varied moments, then opens the
// store as the next start would: every reply the child was told is stored
// must be there, at most one more, all whole and in order.
TEST(ReplyStoreCrash, KillDuringAppendsAndSavesLosesNoStoredReply)
{
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        testing_support::TempDir dir;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            storeRepliesUntilKilled(dir.path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        int stored = 0;
        std::uint16_t number;
        while (stored < round && ::read(pipeEnds[0], &number, sizeof number) == sizeof number)
            ++stored;
        ::usleep(static_cast<useconds_t>(round * 397 % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(pipeEnds[0], &number, sizeof number) == sizeof number)
            ++stored;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

        ReplyStore::recoverTemporary(dir.path(), "MYBBS");
        ReplyStore store{dir.path(), "MYBBS"};
        const int found = store.rebuildIndex();
        EXPECT_GE(found, stored);
        EXPECT_LE(found, stored + 1);
        std::vector<Listed> expected;
        for (int reply = 0; reply < found; ++reply)
            expected.push_back({"reply " + std::to_string(reply), static_cast<std::uint16_t>(reply)});
        EXPECT_EQ(listByIndex(store.temporaryPath(), store.indexPath()), expected);

        ASSERT_TRUE(store.append({makeReply("after the crash", static_cast<std::uint16_t>(found))}));
        ASSERT_TRUE(store.close());
        EXPECT_EQ(store.replyCount(), found + 1);
    }
}

} // namespace
