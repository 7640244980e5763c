#include "tests/session/session_fixture.h"

#include "falvor/packet/message_file.h"
#include "falvor/packet/message_index.h"
#include "falvor/session/work_directory.h"
#include "falvor/packet/read_marks.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <gtest/gtest.h>

namespace {

using session_testing::SessionFixture;

class PacketSessionTest : public ::testing::Test, public SessionFixture {
protected:
    std::string readSaveInfoLine() { return falvor::readSaveInfo(work).value_or(""); }

    std::string openSample(const std::string& name = "LIGHT.QWK")
    {
        const std::string packet = makeSamplePacket(name);
        ui.chosenPackets.push_back(packet);
        EXPECT_TRUE(session.openPacket());
        return packet;
    }
};

TEST_F(PacketSessionTest, FirstRunOpensTheSampleWithoutAskingAndBuildsTheTable)
{
    const std::string packet = makeSamplePacket("FALVOR.QWK");
    session.setFirstRun(true);
    ASSERT_TRUE(session.openPacket());

    EXPECT_FALSE(ui.saw("choose packet"));
    EXPECT_FALSE(session.firstRun());
    EXPECT_EQ(ui.title, "Falvor Reader - [" + packet + "]");
    EXPECT_EQ(ui.userName, "GUEST USER");
    EXPECT_EQ(session.control().bbsid, "LIGHTHSE");

    const auto& table = session.conferences();
    ASSERT_EQ(table.size(), 7u + 3u);
    EXPECT_EQ(table.at(0).name, "Main Board");
    EXPECT_GT(table.at(0).count, 0);
    EXPECT_EQ(table.at(6).count, 0) << "Swap Shop has no mail";
    EXPECT_EQ(table.at(session.personalPosition()).name, "PERSONAL");
    EXPECT_GT(table.at(session.personalPosition()).count, 0);
    EXPECT_EQ(table.at(session.repliesPosition()).number, falvor::repliesConference);
    EXPECT_TRUE(session.screens().welcome);
    EXPECT_TRUE(session.screens().bulletins);
    EXPECT_TRUE(session.screens().newFiles);
    EXPECT_TRUE(session.screens().sessionLog);

    EXPECT_TRUE(ui.saw("conference list"));
    EXPECT_TRUE(ui.saw("personal reader"));
    EXPECT_EQ(testing_support::readFile(platform::joinPath(work, "SaveInfo.ORV")), packet + "\r\n");

    // Opening the same packet again adds no second board-name line.
    session.closePacket();
    ui.chosenPackets.push_back(packet);
    ASSERT_TRUE(session.openPacket());
    EXPECT_EQ(testing_support::readFile(platform::joinPath(program, "BBSID.ORV")),
              "FALVOR   The Falvor Lighthouse BBS\r\n");
}

TEST_F(PacketSessionTest, CancelledDialogLeavesEverythingAlone)
{
    EXPECT_FALSE(session.openPacket());
    EXPECT_TRUE(ui.saw("choose packet in " + qwk));
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(archiverCalls.empty());
}

TEST_F(PacketSessionTest, DecliningToCloseKeepsTheFirstPacketOpen)
{
    const std::string first = openSample();
    session.readMarks().markRead(1, 5);
    ui.answers.push_back(false);
    EXPECT_FALSE(session.openPacket());
    EXPECT_TRUE(ui.saw("ask Open Packet: Are you sure you want to close the current packet and open another"));
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.packetPath(), first);
    EXPECT_TRUE(session.readMarks().isRead(1, 5));
}

TEST_F(PacketSessionTest, QuickExitResumesWithMarksAndUnsavedReplies)
{
    const std::string packet = openSample();
    session.readMarks().markRead(2, 7);
    addReply("Unsaved thoughts");
    session.quickExit();

    falvor::PacketSession next{settings(), ui};
    archiverCalls.clear();
    ui.log.clear();
    ASSERT_TRUE(next.openPacket());
    EXPECT_FALSE(ui.saw("choose packet"));
    EXPECT_TRUE(archiverCalls.empty()) << "a resumed packet is not unpacked again";
    EXPECT_EQ(next.packetPath(), packet);
    EXPECT_TRUE(next.readMarks().isRead(2, 7));
    EXPECT_EQ(next.replyCount(), 1);
    EXPECT_EQ(next.conferences().at(next.repliesPosition()).count, 1);
}

TEST_F(PacketSessionTest, ClosingPacksRepliesSavesMarksAndEmptiesTheWorkDirectory)
{
    const std::string packet = openSample();
    addReply("First");
    addReply("Second");
    session.readMarks().markRead(1, 3);
    ui.answers.push_back(false);
    EXPECT_FALSE(session.confirmAndClosePacket());
    EXPECT_TRUE(session.isOpen());
    ui.answers.push_back(true);
    ASSERT_TRUE(session.confirmAndClosePacket());

    EXPECT_TRUE(ui.saw("ask Close Mail Packet: Close mail packet, are you sure?"));
    EXPECT_TRUE(ui.saw("close all windows"));
    EXPECT_TRUE(ui.saw("no packet state"));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(ui.title, "Falvor Reader");
    EXPECT_TRUE(platform::findFiles(work, "*.*").empty());

    const auto replyPacket = session_testing::readArchive(platform::joinPath(rep, "LIGHTHSE.REP"));
    ASSERT_TRUE(replyPacket.contains("LIGHTHSE.MSG"));
    EXPECT_EQ(replyPacket.at("LIGHTHSE.MSG").size(), 128u * 5) << "first block and two replies of two blocks";

    falvor::ReadMarks marks;
    EXPECT_TRUE(falvor::ReadMarksFile(platform::joinPath(program, "Sav"), packet).loadInto(marks));
    EXPECT_TRUE(marks.isRead(1, 3));
}

TEST_F(PacketSessionTest, AWindowThatWillNotCloseKeepsThePacketOpen)
{
    openSample();
    addReply("Half written");
    ui.windowsRefuseToClose = true;
    EXPECT_FALSE(session.closePacket());
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(archiverCalls.back().starts_with("unpack")) << "nothing was packed";
    EXPECT_TRUE(platform::findFileNoCase(work, "CONTROL.DAT"));
    ui.windowsRefuseToClose = false;
    EXPECT_TRUE(session.closePacket());
    EXPECT_FALSE(session.isOpen());
}

TEST_F(PacketSessionTest, TouchedPacketLosesItsReadMarks)
{
    const std::string packet = openSample();
    session.readMarks().markRead(1, 3);
    session.closePacket();
    platform::setFileStamp(packet, 1'700'000'000);
    ui.chosenPackets.push_back(packet);
    ASSERT_TRUE(session.openPacket());
    EXPECT_FALSE(session.readMarks().isRead(1, 3));
}

TEST_F(PacketSessionTest, OlderReplyPacketIsOfferedAndImportedWhenKept)
{
    // A reply packet from an earlier session, older than the new packet.
    openSample("OLD.QWK");
    addReply("Kept reply");
    session.closePacket();
    const std::string replyPacket = platform::joinPath(rep, "LIGHTHSE.REP");
    platform::setFileStamp(replyPacket, 1'500'000'000);

    ui.answers.push_back(false); // keep it
    openSample("NEW.QWK");
    EXPECT_TRUE(ui.saw("ask Delete File: There is a .REP file older the the QWK file you just opened"));
    EXPECT_EQ(session.replyCount(), 1);
    session.closePacket();

    platform::setFileStamp(replyPacket, 1'500'000'000);
    ui.answers.push_back(true); // delete it
    openSample("NEW.QWK");
    EXPECT_FALSE(platform::fileExists(replyPacket));
    EXPECT_EQ(session.replyCount(), 0);
}

TEST_F(PacketSessionTest, FailedPackKeepsRepliesForTheNextOpening)
{
    openSample();
    addReply("Precious");
    packFails = true;
    session.closePacket();

    EXPECT_TRUE(ui.saw("message Error (stop): The reply packet " + platform::joinPath(rep, "LIGHTHSE.REP")
                       + " could not be built"));
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(platform::fileExists(platform::joinPath(work, "LIGHTHSE.MSG")));

    packFails = false;
    ui.log.clear();
    ASSERT_TRUE(session.openPacket());
    EXPECT_FALSE(ui.saw("choose packet")) << "the packet is resumed";
    EXPECT_EQ(session.replyCount(), 1);
    session.closePacket();
    EXPECT_TRUE(session_testing::readArchive(platform::joinPath(rep, "LIGHTHSE.REP")).contains("LIGHTHSE.MSG"));
}

TEST_F(PacketSessionTest, SaveRepliesReportsAFailedPackAndKeepsTheStore)
{
    openSample();
    addReply("One");
    packFails = true;
    EXPECT_FALSE(session.saveReplies().ok());
    EXPECT_TRUE(ui.saw("message Error (stop): The reply packet"));
    EXPECT_EQ(session.replyCount(), 1);
    packFails = false;
    EXPECT_TRUE(session.saveReplies().ok());
    EXPECT_TRUE(ui.saw("refresh"));
    EXPECT_EQ(session.replyCount(), 1);
}

TEST_F(PacketSessionTest, PacketThatCannotBeReadLocksNobodyOut)
{
    // A packet without MESSAGES.DAT, with replies of an earlier session of
    // the same board already in the work directory.
    session_testing::writeArchive(platform::joinPath(qwk, "BROKEN.QWK"),
                                  {{"CONTROL.DAT", "Board\r\n"}, {"LIGHTHSE.MSG", std::string(256, 'r')}});
    testing_support::writeFile(platform::joinPath(rep, "LIGHTHSE.MSG"), "older, not to be overwritten");
    ui.chosenPackets.push_back(platform::joinPath(qwk, "BROKEN.QWK"));
    EXPECT_FALSE(session.openPacket());

    const std::string rescued = platform::joinPath(rep, "LIGHTHSE.1.MSG");
    EXPECT_TRUE(ui.saw("message Error (stop): MESSAGES.DAT file not found...\n\nThe replies found with it were kept in:\n"
                       + rescued));
    EXPECT_EQ(testing_support::readFile(rescued), std::string(256, 'r'));
    EXPECT_EQ(testing_support::readFile(platform::joinPath(rep, "LIGHTHSE.MSG")), "older, not to be overwritten");
    EXPECT_FALSE(platform::findFileNoCase(work, "CONTROL.DAT"));

    // A good packet opens next, through the dialog.
    openSample();
    EXPECT_TRUE(session.isOpen());
}

TEST_F(PacketSessionTest, MissingControlFileIsReported)
{
    session_testing::writeArchive(platform::joinPath(qwk, "EMPTY.QWK"), {{"README", "not a packet"}});
    ui.chosenPackets.push_back(platform::joinPath(qwk, "EMPTY.QWK"));
    EXPECT_FALSE(session.openPacket());
    EXPECT_TRUE(ui.saw("message Error (stop): CONTROL.DAT file not found..."));
    EXPECT_TRUE(platform::findFiles(work, "*.*").empty());
}

TEST_F(PacketSessionTest, WithoutPersonalMailOnlyTheConferenceListShows)
{
    const std::string packet = makeSamplePacket("NOPERS.QWK");
    auto entries = session_testing::readArchive(packet);
    entries.erase("PERSONAL.NDX");
    // Screen names with a directory part are never looked up outside.
    auto& control = entries.at("CONTROL.DAT");
    control.replace(control.find("WELCOME"), 7, "../../etc/passwd");
    session_testing::writeArchive(packet, entries);
    ui.chosenPackets.push_back(packet);
    ASSERT_TRUE(session.openPacket());
    EXPECT_TRUE(ui.saw("conference list state"));
    EXPECT_FALSE(ui.saw("personal reader"));
    EXPECT_EQ(session.conferences().at(session.personalPosition()).count, 0);
    EXPECT_FALSE(session.screens().welcome);
}

TEST_F(PacketSessionTest, BoardIdentifierWithADirectoryPartNeverNamesAFile)
{
    const std::string packet = makeSamplePacket("ODD.QWK");
    auto entries = session_testing::readArchive(packet);
    auto& control = entries.at("CONTROL.DAT");
    control.replace(control.find("LIGHTHSE"), 8, "../../EVIL");
    session_testing::writeArchive(packet, entries);
    testing_support::writeFile(home.file("EVIL.REP"), "older");
    platform::setFileStamp(home.file("EVIL.REP"), 1'000);
    ui.chosenPackets.push_back(packet);
    ASSERT_TRUE(session.openPacket());
    EXPECT_FALSE(ui.saw("ask Delete File"));
    EXPECT_FALSE(session.storeControlMessage("ADD").ok());
    session.closePacket();
    EXPECT_EQ(testing_support::readFile(home.file("EVIL.REP")), "older");
    EXPECT_FALSE(platform::fileExists(home.file("EVIL.MSG")));
}

TEST_F(PacketSessionTest, ControlMessageGoesToTheStoreForTheCurrentConference)
{
    openSample();
    session.setCurrentConference(2);
    ASSERT_TRUE(session.storeControlMessage("ADD").ok());
    EXPECT_EQ(session.replyCount(), 1);
    EXPECT_EQ(session.conferences().at(session.repliesPosition()).count, 1);
    const auto store = falvor::MessageFile::open(session.replyStore()->temporaryPath());
    ASSERT_TRUE(store);
    const auto header = store->readHeader(2);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->conference(), session.conferences().at(2).number);
    EXPECT_EQ(header->subject(), "ADD");
}

TEST_F(PacketSessionTest, OpeningAnotherPacketStopsWhenTheCloseHadToKeepTheReplies)
{
    openSample("FIRST.QWK");
    addReply("Unpacked yet");
    const std::string second = makeSamplePacket("SECOND.QWK");
    ui.log.clear();
    packFails = true;
    ui.answers.push_back(true);
    ui.chosenPackets.push_back(second);
    EXPECT_FALSE(session.openPacket());
    EXPECT_TRUE(ui.saw("message Error (stop): The reply packet"));
    EXPECT_FALSE(ui.saw("choose packet")) << "no other packet is unpacked over the kept replies";
    EXPECT_EQ(readSaveInfoLine(), platform::joinPath(qwk, "FIRST.QWK"));
}

TEST_F(PacketSessionTest, StoreFilesInsideAMailPacketNeverBecomeTheUsersReplies)
{
    // The user's own reply packet, kept from an earlier session.
    openSample("OLD.QWK");
    addReply("Mine");
    session.closePacket();
    const std::string replyPacket = platform::joinPath(rep, "LIGHTHSE.REP");
    platform::setFileStamp(replyPacket, 1'500'000'000);

    const std::string packet = makeSamplePacket("ODD.QWK");
    auto entries = session_testing::readArchive(packet);
    entries["LIGHTHSE.MSG"] = std::string(128 * 3, 'x');
    entries["65001.NDX"] = std::string(5, '\x01');
    session_testing::writeArchive(packet, entries);
    ui.answers.push_back(false); // keep the older reply packet
    ui.chosenPackets.push_back(packet);
    ASSERT_TRUE(session.openPacket());
    EXPECT_EQ(session.replyCount(), 1) << "the user's reply, imported; not the packet's file";
}

TEST_F(PacketSessionTest, ReplyFileOfAnyCaseIsImported)
{
    openSample("OLD.QWK");
    addReply("Mine");
    session.closePacket();
    const std::string replyPacket = platform::joinPath(rep, "LIGHTHSE.REP");
    auto entries = session_testing::readArchive(replyPacket);
    entries["lighthse.msg"] = entries.at("LIGHTHSE.MSG");
    entries.erase("LIGHTHSE.MSG");
    session_testing::writeArchive(platform::joinPath(rep, "lighthse.rep"), entries);
    platform::removeFile(replyPacket);
    platform::setFileStamp(platform::joinPath(rep, "lighthse.rep"), 1'500'000'000);

    ui.answers.push_back(false);
    openSample("NEW.QWK");
    EXPECT_EQ(session.replyCount(), 1);
}

TEST_F(PacketSessionTest, NoPacketWorkStartsWhileTheArchiverRuns)
{
    openSample();
    addReply("Busy");
    bool refused = false;
    falvor::SessionSettings s = settings();
    s.archiver = session_testing::standInArchiver(archiverCalls, packFails, [&] {
        // The event loop runs while the archiver works: a user may ask for
        // anything meanwhile.
        refused = !session.closePacket() && !session.openPacket() && !session.saveReplies().ok()
            && !session.storeControlMessage("ADD").ok() && session.isBusy();
    });
    session.setSettings(s);
    ASSERT_TRUE(session.saveReplies().ok());
    EXPECT_TRUE(refused);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.replyCount(), 1);
}

} // namespace
