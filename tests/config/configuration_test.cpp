/*
 * Checks Configuration, which keeps the INI settings and the fixed-size Falvor.Cfg record
 * together, through load and save against files in a temporary home. The tests cover a first start
 * followed by a normal start, adopting a user name from a packet, and storing the reader font and
 * the rubber stamp. They also check that a save which fails reports every failing path while
 * keeping the values in memory, that an unreadable record file is never replaced, and that
 * symbolic links survive a save. Each test builds its TempHome first, so the paths Configuration
 * resolves lie inside that home.
 */
#include "falvor/config/configuration.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include <unistd.h>

namespace {

using falvor::CfgLoad;
using falvor::CfgRecord;
using falvor::Configuration;
using platform::LogFont;
using testing_support::readFile;
using testing_support::TempHome;
using testing_support::writeFile;

// Plain substring test, used to check file contents and status messages without requiring an exact
// match.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Configuration, FirstStartThenNormalStart)
{
    // The home must exist before any Configuration, because settingsPath() is expected to resolve
    // into it.
    TempHome home;
    Configuration first;
    EXPECT_EQ(first.settingsPath(), home.file("FALVOR.INI"));
    // With no INI and no record file, load reports Missing rather than failing.
    EXPECT_EQ(first.load(), CfgLoad::Missing);
    // orvDir has to be set before prepareFirstStart, which derives the other directories from it.
    // The trailing slash of "prog/" is dropped, giving "prog" for qwkPath and workDir, and
    // "prog/Work" for workDirectory().
    first.settings.orvDir = home.file("prog/");
    first.prepareFirstStart();
    EXPECT_EQ(first.record.customPackCommand(), "Internal");
    EXPECT_EQ(first.record.customUnpackCommand(), "Internal");
    EXPECT_EQ(first.settings.qwkPath, home.file("prog"));
    EXPECT_EQ(first.settings.workDir, home.file("prog"));
    EXPECT_EQ(first.settings.workDirectory(), home.file("prog/Work"));
    ASSERT_TRUE(first.save().ok());
    // The record file is written into the program directory at exactly CfgRecord::kSize bytes,
    // neither shorter nor padded.
    EXPECT_EQ(readFile(home.file("prog/Falvor.Cfg")).size(), CfgRecord::kSize);

    // A fresh object reading the files just saved must reproduce both the settings and every byte
    // of the record.
    Configuration next;
    EXPECT_EQ(next.load(), CfgLoad::Read);
    EXPECT_EQ(next.settings, first.settings);
    EXPECT_EQ(next.record.bytes(), first.record.bytes());
}

TEST(Configuration, PacketUserNameIsSavedWithTheNextSave)
{
    TempHome home;
    // An older name already stored in the INI, which the adopted packet name must replace on the
    // next save.
    writeFile(home.file("FALVOR.INI"), "[Falvor]\nUserName=Old Name\n");
    Configuration config;
    config.load();
    config.adoptPacketUserName("JOHN DOE");
    config.settings.sort = true;
    ASSERT_TRUE(config.save().ok());
    EXPECT_TRUE(contains(readFile(home.file("FALVOR.INI")), "UserName=JOHN DOE\n"));

    // An adopted name is cut to 24 characters: "A NAME LONGER THAN THE F" is exactly the first 24.
    config.adoptPacketUserName("A NAME LONGER THAN THE FIELD HOLDS");
    EXPECT_EQ(config.settings.userName, "A NAME LONGER THAN THE F");
}

TEST(Configuration, SaveStoresTheReaderFontAndTheMovedRubberStamp)
{
    TempHome home;
    // An all-zero record of full size, with the text placed at offset 132 so that load picks it up
    // as the rubber stamp.
    std::string bytes(CfgRecord::kSize, '\0');
    bytes.replace(132, 5, "Stamp");
    writeFile(home.file("FALVOR.CFG"), bytes); // found without regard to case

    Configuration config;
    ASSERT_EQ(config.load(), CfgLoad::Read);
    // The path reported is the upper-case name found on disk, not a freshly spelled one.
    EXPECT_EQ(config.cfgFilePath(), home.file("FALVOR.CFG"));
    platform::LogFont font;
    font.height = -14;
    font.setFace("DejaVu Sans Mono");
    // Saving with a font writes that font into the record along with everything else.
    ASSERT_TRUE(config.save(font).ok());

    const std::string saved = readFile(home.file("FALVOR.CFG"));
    // After the save the stamp's old offset is cleared and the text, with its terminating zero,
    // sits at 881. The font's height lands at 197 and its face name at 215.
    EXPECT_EQ(saved.substr(132, 1), std::string(1, '\0'));
    EXPECT_EQ(saved.substr(881, 6), std::string("Stamp\0", 6));
    EXPECT_EQ(saved.substr(197, 2), "\xF2\xFF");
    EXPECT_EQ(saved.substr(215, 16), "DejaVu Sans Mono");
}

TEST(Configuration, UnwritableFilesGiveAStatusAndLoseNothing)
{
    TempHome home;
    // A regular file used as a directory makes every path beneath it fail with "Not a directory".
    writeFile(home.file("blocker"), "a file where a folder should be");
    struct Case { bool cfgBlocked, iniBlocked; };
    // The three cases block the record file only, the INI only, and both, so each failure has to
    // be reported on its own.
    for (const auto c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        // The constructor argument chooses the INI path, which lets a case put the INI under the
        // blocker.
        Configuration config{c.iniBlocked ? home.file("blocker/FALVOR.INI") : home.file("FALVOR.INI")};
        config.settings.orvDir = c.cfgBlocked ? home.file("blocker") : home.path();
        config.settings.userName = "Kept In Memory";
        config.record.setRubberStampText("Kept too");

        const auto status = config.save();
        // One failed file makes the whole save fail, and the message has to name each path that
        // failed, plus the system's error text.
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(contains(status.message(), "blocker/Falvor.Cfg"), c.cfgBlocked) << status.message();
        EXPECT_EQ(contains(status.message(), "blocker/FALVOR.INI"), c.iniBlocked) << status.message();
        EXPECT_TRUE(contains(status.message(), "Not a directory")) << status.message();
        // A failed save must not reset or reload the values held in memory.
        EXPECT_EQ(config.settings.userName, "Kept In Memory");
        EXPECT_EQ(config.record.rubberStampText(), "Kept too");
        // The file that could be written was written.
        if (!c.iniBlocked) {
            EXPECT_TRUE(contains(readFile(home.file("FALVOR.INI")), "UserName=Kept In Memory"));
        }
    }
}

TEST(Configuration, UnreadableCfgIsNoFirstStartAndIsNeverWrittenOver)
{
    TempHome home;
    // Root reads a mode-000 file, so a folder in the file's place stands
    // for Falvor.Cfg that exists but cannot be read.
    ASSERT_TRUE(platform::makeDirectory(home.file("Falvor.Cfg")));
    // Content inside the folder that must still be there after every save attempt.
    writeFile(home.file("Falvor.Cfg/inside"), "the user's own");

    Configuration config;
    // A record file that exists but cannot be read gives Unreadable, not Missing, so no first
    // start is prepared over it.
    EXPECT_EQ(config.load(), CfgLoad::Unreadable);
    EXPECT_TRUE(contains(config.cfgReadError(), home.file("Falvor.Cfg"))) << config.cfgReadError();
    EXPECT_TRUE(contains(config.cfgReadError(), "Is a directory")) << config.cfgReadError();

    config.settings.sort = true;
    // The save refuses to replace the unreadable record and reports its path. The INI is written
    // all the same.
    const auto saved = config.save();
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(contains(saved.message(), home.file("Falvor.Cfg"))) << saved.message();
    EXPECT_EQ(readFile(home.file("Falvor.Cfg/inside")), "the user's own");
    EXPECT_TRUE(contains(readFile(home.file("FALVOR.INI")), "Sort=Yes")); // the settings are still kept

    // A program directory chosen afterwards gets its Falvor.Cfg.
    config.settings.orvDir = home.file("elsewhere");
    EXPECT_TRUE(config.save().ok());
    EXPECT_EQ(readFile(home.file("elsewhere/Falvor.Cfg")).size(), CfgRecord::kSize);
}

TEST(Configuration, SavingThroughSymbolicLinksKeepsThemLinks)
{
    TempHome home;
    ASSERT_TRUE(platform::makeDirectory(home.file("dotfiles")));
    writeFile(home.file("dotfiles/falvor.ini"), "[Falvor]\nUserName=Linked\n");
    writeFile(home.file("dotfiles/falvor.cfg"), std::string(CfgRecord::kSize, '\0'));
    for (const char* name : {"FALVOR.INI", "Falvor.Cfg"}) {
        // name[1] is 'A' only for "FALVOR.INI", so each link points at the matching lower-case
        // file under dotfiles/.
        const std::string target = std::string{"dotfiles/"} + (name[1] == 'A' ? "falvor.ini" : "falvor.cfg");
        ASSERT_EQ(::symlink(target.c_str(), home.file(name).c_str()), 0); // relative, as users make them
    }

    Configuration config;
    ASSERT_EQ(config.load(), CfgLoad::Read);
    EXPECT_EQ(config.settings.userName, "Linked");
    config.record.setRubberStampText("Stamped");
    // The save has to write through each link into its target, not replace the link with a regular
    // file.
    ASSERT_TRUE(config.save().ok());

    for (const char* name : {"FALVOR.INI", "Falvor.Cfg"})
        EXPECT_TRUE(std::filesystem::is_symlink(home.file(name))) << name;
    EXPECT_TRUE(contains(readFile(home.file("dotfiles/falvor.ini")), "UserName=Linked\n"));
    EXPECT_EQ(readFile(home.file("dotfiles/falvor.cfg")).substr(881, 7), "Stamped");
    // No temporary file is left beside the links or their targets.
    const auto count = [](const std::string& directory) {
        return std::distance(std::filesystem::directory_iterator{directory}, std::filesystem::directory_iterator{});
    };
    // Any leftover temporary file written beside the links or their targets would raise these
    // counts.
    EXPECT_EQ(count(home.path()), 3);            // the two links and dotfiles/
    EXPECT_EQ(count(home.file("dotfiles")), 2);
}

} // namespace
