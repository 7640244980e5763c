// The packet session with the real helper programs: the sample packet is
// unpacked by UnZip.Exe, the reply packet packed by Shrink and checked by
// Info-ZIP unzip, and its reply file read back by our own reader.

#include "tests/session/session_fixture.h"

#include "falvor/archive/archiver.h"
#include "falvor/packet/message_file.h"
#include "falvor/packet/message_text.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <gtest/gtest.h>

namespace {

using session_testing::SessionFixture;

class PacketSessionWithRealArchivers : public ::testing::Test, public SessionFixture {
protected:
    PacketSessionWithRealArchivers()
    {
        falvor::SessionSettings s = settings();
        falvor::ArchiverSettings archiver;
        archiver.mode = 0; // "Internal": UnZip.Exe and Shrink
        archiver.programDirectory = std::string{FALVOR_BINARY_DIR} + "/bin";
        s.archiver = [archiver](falvor::ArchiveDirection direction, std::string_view archive,
                                std::string_view second) {
            return falvor::runArchiver(archiver, direction, archive, second);
        };
        session.setSettings(s);
    }

    static falvor::RunResult run(const std::vector<std::string>& words)
    {
        return falvor::runAndWait(words, falvor::ProgramSearch::fromEnvironment());
    }
};

TEST_F(PacketSessionWithRealArchivers, SamplePacketInAndReplyPacketOut)
{
    const std::string packet = platform::joinPath(qwk, "FALVOR.QWK");
    ASSERT_EQ(platform::copyFile(std::string{FALVOR_BINARY_DIR} + "/bin/FALVOR.QWK", packet),
              platform::CopyResult::Copied);
    session.setFirstRun(true);
    ASSERT_TRUE(session.openPacket());
    EXPECT_EQ(session.control().bbsid, "LIGHTHSE");
    EXPECT_GT(session.conferences().at(session.personalPosition()).count, 0);

    const std::vector<std::string> lines{"Thanks for the lighthouse tour!", "", "See you at the next meeting."};
    falvor::ReplyStore& store = *session.replyStore();
    ASSERT_TRUE(store.open());
    const std::string text = falvor::encodeMessageText(lines);
    falvor::ReplyHeaderValues values;
    values.status = falvor::header_status::privateReply;
    values.conference = 2;
    values.to = "HARBOR MASTER";
    values.from = "GUEST USER";
    values.subject = "Re: Tour";
    values.reference = "17";
    values.blockCount = static_cast<std::int32_t>(1 + text.size() / falvor::blockSize);
    ASSERT_TRUE(store.append({{falvor::makeReplyHeader(values), text}}).ok());
    session.closePacket(falvor::CloseReason::Confirmed);

    const std::string replyPacket = platform::joinPath(rep, "LIGHTHSE.REP");
    ASSERT_TRUE(platform::fileExists(replyPacket));
    EXPECT_TRUE(run({"unzip", "-t", "-qq", replyPacket}).succeeded()) << "Info-ZIP finds the reply packet sound";

    testing_support::TempDir out;
    ASSERT_TRUE(run({"unzip", "-qq", replyPacket, "-d", out.path()}).succeeded());
    const auto file = falvor::MessageFile::open(out.file("LIGHTHSE.MSG"));
    ASSERT_TRUE(file);
    const auto reply = file->readMessage(2);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->header.status(), '*');
    EXPECT_EQ(reply->header.numberText(), "2");
    EXPECT_EQ(reply->header.to(), "HARBOR MASTER");
    EXPECT_EQ(reply->header.from(), "GUEST USER");
    EXPECT_EQ(reply->header.subject(), "Re: Tour");
    EXPECT_EQ(reply->header.reference(), "17");
    EXPECT_EQ(reply->header.conference(), 2);
    EXPECT_TRUE(reply->header.isActive());
    auto readLines = falvor::messageLines(reply->text);
    while (!readLines.empty() && readLines.back().find_first_not_of(' ') == std::string::npos)
        readLines.pop_back(); // the padding of the last block
    EXPECT_EQ(readLines, lines);
}

} // namespace
