#include "falvor/dialogs/packet_folder.h"
#include "tests/support/temp_home.h"

#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

using namespace falvor;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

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
        EXPECT_TRUE(platform::setFileStamp(path, now - static_cast<std::int64_t>(daysAgo * kDay)));
        return path;
    }

    TempDir dir;
    TempDir program;
    BoardNames boards{program.file("BBSID.ORV")};
    platform::FileStamp now = std::time(nullptr);
};

TEST_F(PacketFolder, ListsQwPacketsWithoutRegardToCaseWithBoardAndSize)
{
    writeFile(program.file("BBSID.ORV"), "LHOUSE   Lighthouse BBS\r\nOTHER    Other Board\r\n");
    packet("LHOUSE.QWK", 0, std::string(3000, 'x'));
    packet("other.qw2");
    packet("NOTES.TXT");
    packet("LHOUSE.REP");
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

    EXPECT_EQ(fileNames(readPackets(dir.path(), 0, now, boards)),
              (std::vector<std::string>{"OLD.QWK", "RECENT.QWK"}));
    EXPECT_TRUE(platform::fileExists(old));

    EXPECT_EQ(fileNames(readPackets(dir.path(), 10, now, boards)), (std::vector<std::string>{"RECENT.QWK"}));
    EXPECT_FALSE(platform::fileExists(old));
    EXPECT_TRUE(platform::fileExists(recent));
}

TEST_F(PacketFolder, DirectoriesListParentFirstAndNoHiddenOnes)
{
    for (const char* name : {"zeta", "Alpha", ".hidden", "beta"})
        std::filesystem::create_directory(dir.file(name));
    packet("FILE.QWK");
    EXPECT_EQ(subdirectories(dir.path()), (std::vector<std::string>{"..", "Alpha", "beta", "zeta"}));
    EXPECT_EQ(subdirectories("/").front() == "..", false);

    EXPECT_EQ(enterDirectory(dir.path(), "beta"), dir.file("beta"));
    EXPECT_EQ(enterDirectory(dir.file("beta"), ".."), dir.path());
    EXPECT_EQ(enterDirectory("/", ".."), "/");
    EXPECT_EQ(normalDirectory(dir.path() + "/beta/../"), dir.path());
}

TEST_F(PacketFolder, OpeningAQwkRenamesItToTheFirstFreeName)
{
    const std::string qwk = packet("BOARD.QWK", 0, "new download");
    packet("BOARD.QWA", 0, "older packet");

    const OpenedPacket opened = preparePacket(qwk, true);
    EXPECT_EQ(opened.path, dir.file("BOARD.QWB"));
    EXPECT_FALSE(opened.renameFailed);
    EXPECT_EQ(readFile(dir.file("BOARD.QWB")), "new download");
    EXPECT_EQ(readFile(dir.file("BOARD.QWA")), "older packet");
    EXPECT_FALSE(platform::fileExists(qwk));

    // Renamed already: opened as it is.
    EXPECT_EQ(preparePacket(opened.path, true).path, opened.path);
}

TEST_F(PacketFolder, NoAutoRenameWhenSwitchedOff)
{
    const std::string qwk = packet("BOARD.QWK");
    EXPECT_EQ(preparePacket(qwk, false).path, qwk);
    EXPECT_TRUE(platform::fileExists(qwk));
}

TEST_F(PacketFolder, AutoRenameCountsNamesDifferingOnlyInCaseAsTaken)
{
    const std::string qwk = packet("BOARD.QWK");
    packet("board.qwa");
    EXPECT_EQ(preparePacket(qwk, true).path, dir.file("BOARD.QWB"));
}

TEST_F(PacketFolder, AutoRenameWithEveryNameTakenFailsAndReplacesNothing)
{
    const std::string qwk = packet("BOARD.QWK", 0, "new download");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter != 'K')
            packet(std::string{"BOARD.QW"} + letter, 0, std::string{"older "} + letter);
    }
    const OpenedPacket opened = preparePacket(qwk, true);
    EXPECT_TRUE(opened.renameFailed);
    EXPECT_EQ(opened.path, qwk);
    EXPECT_EQ(readFile(qwk), "new download");
    EXPECT_EQ(readFile(dir.file("BOARD.QWZ")), "older Z");
}

TEST_F(PacketFolder, RenameNeverReplacesAnotherPacket)
{
    const std::string a = packet("A.QWK", 0, "packet a");
    packet("B.QWK", 0, "packet b");
    packet("c.qwk", 0, "packet c");

    EXPECT_FALSE(renamePacket(a, dir.file("B.QWK"), dir.path()).ok());
    EXPECT_FALSE(renamePacket(a, "C.QWK", dir.path()).ok()); // c.qwk, without regard to case
    EXPECT_FALSE(renamePacket(a, "", dir.path()).ok());
    EXPECT_EQ(readFile(a), "packet a");
    EXPECT_EQ(readFile(dir.file("B.QWK")), "packet b");
    EXPECT_EQ(readFile(dir.file("c.qwk")), "packet c");

    // A relative name lies in the dialog's directory; a change of case
    // only is allowed.
    EXPECT_TRUE(renamePacket(a, "D.QWA", dir.path()).ok());
    EXPECT_EQ(readFile(dir.file("D.QWA")), "packet a");
    EXPECT_TRUE(renamePacket(dir.file("D.QWA"), "d.qwa", dir.path()).ok());
    EXPECT_EQ(readFile(dir.file("d.qwa")), "packet a");
}

} // namespace
