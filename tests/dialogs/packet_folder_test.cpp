/*
 * Exercises the packet folder functions without any dialog: listing QW packets with board name and
 * size, deleting expired ones, walking folders, auto-renaming a QWK as it opens, renaming by hand,
 * and keeping read marks under a packet's name in the Sav folder. The fixture writes packets into
 * one temporary folder with stamps counted back from a fixed `now` and reads board names from
 * BBSID.ORV in a second one. Names are compared without regard to case throughout, both when
 * listing and when deciding whether a name is taken.
 */
#include "falvor/dialogs/packet_folder.h"
#include "falvor/packet/read_marks.h"
#include "tests/session/session_fixture.h"
#include "tests/support/temp_home.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>

using namespace falvor;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Seconds in a day, 24 × 60 × 60, used to turn a packet's age in days into a stamp offset.
constexpr std::int64_t kDay = 86'400;

std::vector<std::string> fileNames(const std::vector<PacketEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.fileName);
    return names;
}

class PacketFolder : public testing::Test {
protected:
    // A packet of `bytes` bytes last modified `daysAgo` days before now.
    std::string packet(const std::string& name, double daysAgo = 0, const std::string& bytes = "packet")
    {
        const std::string path = dir.file(name);
        writeFile(path, bytes);
        // The stamp is `now` minus whole seconds, so 11 days ago is now − 950,400.
        EXPECT_TRUE(platform::setFileStamp(path, now - static_cast<std::int64_t>(daysAgo * kDay)));
        return path;
    }

    std::string sav() const { return program.file("Sav"); }

    TempDir dir;
    TempDir program;
    BoardNames boards{program.file("BBSID.ORV")};
    // Taken once, so a packet's age and the expiry limit are measured against the same moment.
    platform::FileStamp now = std::time(nullptr);
};

TEST_F(PacketFolder, ListsQwPacketsWithoutRegardToCaseWithBoardAndSize)
{
    writeFile(program.file("BBSID.ORV"), "LHOUSE   Lighthouse BBS\r\nOTHER    Other Board\r\n");
    packet("LHOUSE.QWK", 0, std::string(3000, 'x'));
    packet("other.qw2");
    packet("NOTES.TXT");
    packet("LHOUSE.REP");
    // A folder named like a packet, and the .TXT and .REP files, must all stay off the list.
    std::filesystem::create_directory(dir.file("DIR.QWK"));

    const auto entries = readPackets(dir.path(), 0, now, boards);
    ASSERT_EQ(fileNames(entries), (std::vector<std::string>{"LHOUSE.QWK", "other.qw2"}));
    EXPECT_EQ(entries[0].boardName, "Lighthouse BBS");
    EXPECT_EQ(entries[0].size, 3000u);
    EXPECT_EQ(entries[1].boardName, "Other Board");
}

TEST_F(PacketFolder, MissingBoardNamesFileLeavesNamesEmpty)
{
    packet("LHOUSE.QWK");
    const auto entries = readPackets(dir.path(), 0, now, boards);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].boardName, "");
}

TEST_F(PacketFolder, ExpiredPacketsAreDeletedFromDiskAndNotListed)
{
    const std::string old = packet("OLD.QWK", 11);
    const std::string recent = packet("RECENT.QWK", 9);

    // With 0 days to keep, nothing is expired, so the 11-day-old packet is still listed and on
    // disk.
    EXPECT_EQ(fileNames(readPackets(dir.path(), 0, now, boards)),
              (std::vector<std::string>{"OLD.QWK", "RECENT.QWK"}));
    EXPECT_TRUE(platform::fileExists(old));

    // With 10 days, the 11-day-old packet is deleted while the 9-day-old one stays.
    EXPECT_EQ(fileNames(readPackets(dir.path(), 10, now, boards)), (std::vector<std::string>{"RECENT.QWK"}));
    EXPECT_FALSE(platform::fileExists(old));
    EXPECT_TRUE(platform::fileExists(recent));
}

TEST_F(PacketFolder, DirectoriesListParentFirstAndNoHiddenOnes)
{
    for (const char* name : {"zeta", "Alpha", ".hidden", "beta"})
        std::filesystem::create_directory(dir.file(name));
    packet("FILE.QWK");
    // ".." comes first; the other folders follow in order without regard to case, and hidden
    // folders and files are left out.
    EXPECT_EQ(subdirectories(dir.path()), (std::vector<std::string>{"..", "Alpha", "beta", "zeta"}));
    EXPECT_EQ(subdirectories("/").front() == "..", false);

    EXPECT_EQ(enterDirectory(dir.path(), "beta"), dir.file("beta"));
    EXPECT_EQ(enterDirectory(dir.file("beta"), ".."), dir.path());
    // Going up from the root stays at the root, which also lists no "..".
    EXPECT_EQ(enterDirectory("/", ".."), "/");
    EXPECT_EQ(normalDirectory(dir.path() + "/beta/../"), dir.path());
}

TEST_F(PacketFolder, OpeningAQwkRenamesItToTheFirstFreeName)
{
    const std::string qwk = packet("BOARD.QWK", 0, "new download");
    packet("BOARD.QWA", 0, "older packet");

    const OpenedPacket opened = preparePacket(qwk, true, sav());
    EXPECT_EQ(opened.path, dir.file("BOARD.QWB"));
    EXPECT_FALSE(opened.renameFailed);
    EXPECT_EQ(readFile(dir.file("BOARD.QWB")), "new download");
    EXPECT_EQ(readFile(dir.file("BOARD.QWA")), "older packet");
    EXPECT_FALSE(platform::fileExists(qwk));

    // Renamed already: opened as it is.
    EXPECT_EQ(preparePacket(opened.path, true, sav()).path, opened.path);
}

TEST_F(PacketFolder, NoAutoRenameWhenSwitchedOff)
{
    const std::string qwk = packet("BOARD.QWK");
    EXPECT_EQ(preparePacket(qwk, false, sav()).path, qwk);
    EXPECT_TRUE(platform::fileExists(qwk));
}

TEST_F(PacketFolder, AutoRenameCountsNamesDifferingOnlyInCaseAsTaken)
{
    const std::string qwk = packet("BOARD.QWK");
    // board.qwa blocks BOARD.QWA although the case differs, so the pick moves on to QWB.
    packet("board.qwa");
    EXPECT_EQ(preparePacket(qwk, true, sav()).path, dir.file("BOARD.QWB"));
}

TEST_F(PacketFolder, AutoRenameWithEveryNameTakenFailsAndReplacesNothing)
{
    const std::string qwk = packet("BOARD.QWK", 0, "new download");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter != 'K')
            packet(std::string{"BOARD.QW"} + letter, 0, std::string{"older "} + letter);
    }
    const OpenedPacket opened = preparePacket(qwk, true, sav());
    EXPECT_TRUE(opened.renameFailed);
    EXPECT_EQ(opened.path, qwk);
    EXPECT_EQ(readFile(qwk), "new download");
    EXPECT_EQ(readFile(dir.file("BOARD.QWZ")), "older Z");
}

// Read marks are kept under the packet's name: renamed as it is opened or
// by hand, a packet takes its marks along, still valid.
TEST_F(PacketFolder, RenamedPacketsKeepTheirReadMarks)
{
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> rename;
        const char* renamedTo;
    };
    const Case cases[] = {
        {"opened", [this](const std::string& path) { return preparePacket(path, true, sav()).path; }, "BOARD.QWA"},
        {"by hand",
         [this](const std::string& path) {
             EXPECT_TRUE(renamePacket(path, "MINE.QWK", dir.path(), sav()).ok());
             return dir.file("MINE.QWK");
         },
         "MINE.QWK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string qwk = packet("BOARD.QWK", 1);
        // The marks are saved under the packet's current name in Sav.
        platform::makeDirectory(sav());
        ReadMarks marks;
        marks.markRead(2, 1212);
        ASSERT_TRUE(ReadMarksFile(sav(), qwk).save(marks).ok());
        // A stale marks file already sits under the target name; the rename must replace it with
        // the packet's own marks.
        writeFile(program.file("Sav/" + std::string{c.renamedTo}), "marks of a packet long gone");

        const std::string renamed = c.rename(qwk);
        ASSERT_EQ(renamed, dir.file(c.renamedTo));
        EXPECT_FALSE(platform::fileExists(program.file("Sav/BOARD.QWK")));
        // Cleaning must keep the marks of a packet that still exists under its new name.
        cleanReadMarksFolder(sav(), dir.path());
        ReadMarks loaded;
        EXPECT_TRUE(ReadMarksFile(sav(), renamed).loadInto(loaded));
        EXPECT_TRUE(loaded.isRead(2, 1212));
        // Removed so the next case's BOARD.QWK again gets BOARD.QWA as its first free name.
        platform::removeFile(renamed);
    }
}

// The sample packet opens at the first start under its own name; chosen
// later in the file manager it is renamed as it opens, and the marks read
// at the first start are still there.
TEST(ReadMarksOfTheSample, SurviveTheRenameOfTheNextOpening)
{
    session_testing::SessionFixture fixture;
    falvor::PacketSession& session = fixture.session;
    const std::string sample = fixture.makeSamplePacket("FALVOR.QWK");
    // On the first run the sample opens under its own name, so its marks are saved as FALVOR.QWK.
    session.setFirstRun(true);
    ASSERT_TRUE(session.openPacket());
    session.readMarks().markRead(2, 1212);
    ASSERT_TRUE(session.closePacket(CloseReason::Confirmed));

    const OpenedPacket chosen = preparePacket(sample, true, readMarksFolder(fixture.program));
    ASSERT_EQ(chosen.path, platform::joinPath(fixture.qwk, "FALVOR.QWA"));
    // Feeds the renamed path as the packet the UI picks on the next open.
    fixture.ui.chosenPackets.push_back(chosen.path);
    ASSERT_TRUE(session.openPacket());
    EXPECT_TRUE(session.readMarks().isRead(2, 1212));
}

TEST_F(PacketFolder, RenameNeverReplacesAnotherPacket)
{
    const std::string a = packet("A.QWK", 0, "packet a");
    packet("B.QWK", 0, "packet b");
    packet("c.qwk", 0, "packet c");

    EXPECT_FALSE(renamePacket(a, dir.file("B.QWK"), dir.path(), sav()).ok());
    // C.QWK names the existing c.qwk once case is ignored, so the rename is refused.
    EXPECT_FALSE(renamePacket(a, "C.QWK", dir.path(), sav()).ok()); // c.qwk, without regard to case
    EXPECT_FALSE(renamePacket(a, "", dir.path(), sav()).ok());
    EXPECT_EQ(readFile(a), "packet a");
    EXPECT_EQ(readFile(dir.file("B.QWK")), "packet b");
    EXPECT_EQ(readFile(dir.file("c.qwk")), "packet c");

    // A relative name lies in the dialog's directory; a change of case
    // only is allowed.
    EXPECT_TRUE(renamePacket(a, "D.QWA", dir.path(), sav()).ok());
    EXPECT_EQ(readFile(dir.file("D.QWA")), "packet a");
    // Only the case changes here, so the target counts as the same file, not as another packet.
    EXPECT_TRUE(renamePacket(dir.file("D.QWA"), "d.qwa", dir.path(), sav()).ok());
    EXPECT_EQ(readFile(dir.file("d.qwa")), "packet a");
}

} // namespace
