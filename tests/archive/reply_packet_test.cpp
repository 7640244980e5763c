#include "falvor/archive/reply_packet.h"
#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

using falvor::ArchiveDirection;
using falvor::RunResult;

RunResult exited(int status)
{
    RunResult result;
    result.state = RunResult::State::Exited;
    result.exitStatus = status;
    return result;
}

// An archiver that runs `work` on the packet path and ends with `status`.
falvor::ArchiverCall archiverDoing(std::function<void(const std::string&)> work, int status = 0)
{
    return [work, status](ArchiveDirection, std::string_view archive, std::string_view) {
        work(std::string{archive});
        return exited(status);
    };
}

TEST(ReplyPacket, BuiltOnlyWhenTheArchiverSucceededAndLeftANewPacket)
{
    testing_support::TempDir dir;
    const std::string packet = dir.file("BOARD.REP");
    const auto write = [](const std::string& path) { testing_support::writeFile(path, "zip"); };
    const auto nothing = [](const std::string&) {};

    EXPECT_TRUE(falvor::buildReplyPacket(archiverDoing(write), packet, dir.file("BOARD.MSG")).ok());

    struct Case {
        const char* what;
        falvor::ArchiverCall archiver;
    };
    const Case failures[] = {
        {"exit status 1", archiverDoing(write, 1)},
        {"no packet left (the old one untouched)", archiverDoing(nothing)},
        {"not started", [](ArchiveDirection, std::string_view, std::string_view) { return RunResult{}; }},
    };
    for (const Case& c : failures) {
        const auto built = falvor::buildReplyPacket(c.archiver, packet, dir.file("BOARD.MSG"));
        EXPECT_FALSE(built.ok()) << c.what;
        EXPECT_EQ(built.message().rfind("The reply packet " + packet + " could not be built", 0), 0u) << c.what;
    }
}

TEST(ReplyPacket, ARewrittenPacketCountsEvenWhenItsStampIsRoundedDown)
{
    // File systems with two-second stamps (FAT) give a fresh packet a time
    // before the start of packing; a different file is still a new packet.
    testing_support::TempDir dir;
    const std::string packet = dir.file("BOARD.REP");
    testing_support::writeFile(packet, "old");
    platform::setFileStamp(packet, std::time(nullptr) - 100);
    const auto rewriteRoundedDown = [](const std::string& path) {
        platform::removeFile(path);
        testing_support::writeFile(path, "new and longer");
        platform::setFileStamp(path, std::time(nullptr) - 2);
    };
    EXPECT_TRUE(falvor::buildReplyPacket(archiverDoing(rewriteRoundedDown), packet, dir.file("BOARD.MSG")).ok());
}

} // namespace
