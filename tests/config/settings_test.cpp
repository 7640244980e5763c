/*
 * Checks Settings: defaults when the INI is missing, how yes/no and number values are read, and
 * how over-long texts are cut. It also covers which trailing separator the derived directories
 * drop, how save rewrites the [Falvor] section in place and reloads to equal settings, and that
 * the INI is found regardless of the case of its name.
 */
#include "falvor/config/settings.h"

#include "platform/base/locations.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using falvor::Settings;
using testing_support::readFile;
using testing_support::TempHome;
using testing_support::writeFile;

// Puts the keys under a "[Falvor]" header, so each case can give just its own lines.
std::string ini(const std::string& keys) { return "[Falvor]\n" + keys; }

TEST(Settings, MissingFileGivesTheDefaults)
{
    TempHome home;
    const auto settings = Settings::load(home.file("FALVOR.INI"));
    EXPECT_EQ(settings, Settings::defaults());
    EXPECT_EQ(settings.userName, "");
    // Without a file, the working and program directories default to the temporary home.
    EXPECT_EQ(settings.workDir, home.path()); // the data directory stands in for C:\FALVOR
    EXPECT_EQ(settings.orvDir, home.path());
    EXPECT_TRUE(settings.startMaximized);
    EXPECT_FALSE(settings.repMaximized);
    EXPECT_TRUE(settings.wordWrap);
    EXPECT_EQ(settings.quotePrefix, "%f%l>");
    EXPECT_EQ(settings.toolbarType, "Default");
    EXPECT_EQ(settings.daysToKeepQwk, 0);
}

TEST(Settings, YesNoAndNumberValues)
{
    TempHome home;
    // beepOnPersonal defaults to true, so rows that set only EditorOffset or DaysToKeepQwk expect
    // true there.
    struct Case { const char* line; bool beep; std::int32_t offset; std::int32_t days = 0; };
    // Only "yes" in any case counts as true, with spaces trimmed around both key and value.
    // Numbers must fill the whole value or give 0, and one too large for 32 bits is clamped, so
    // 99999999999 reads as 2147483647.
    const Case cases[] = {
        {"BeepOnPersonal=yes\n", true, 0},
        {"BeepOnPersonal=YES\n", true, 0},
        {"BeepOnPersonal =  Yes  \n", true, 0},
        {"beeponpersonal=yEs\n", true, 0},
        {"BeepOnPersonal=1\n", false, 0},
        {"BeepOnPersonal=True\n", false, 0},
        {"BeepOnPersonal=Yess\n", false, 0},
        {"BeepOnPersonal=\n", false, 0},         // present but empty is not the default
        {"EditorOffset=abc\n", true, 0},
        {"EditorOffset=12\n", true, 12},
        {"EditorOffset=-7px\n", true, 0},       // a number is the whole value or nothing
        {"EditorOffset=-7\n", true, -7},
        {"EditorOffset=99999999999\n", true, 2147483647},
        {"DaysToKeepQwk=12\n", true, 0, 12},
        {"DaysToKeepQwk= 12 \n", true, 0, 12},
        {"DaysToKeepQwk=12abc\n", true, 0, 0},  // a typo keeps packets, never deletes them
        {"DaysToKeepQwk=1 2\n", true, 0, 0},
        {"DaysToKeepQwk=\n", true, 0, 0},
    };
    for (const auto& c : cases) {
        writeFile(home.file("FALVOR.INI"), ini(c.line));
        const auto settings = Settings::load(home.file("FALVOR.INI"));
        EXPECT_EQ(settings.beepOnPersonal, c.beep) << c.line;
        EXPECT_EQ(settings.editorOffset, c.offset) << c.line;
        EXPECT_EQ(settings.daysToKeepQwk, c.days) << c.line;
    }
}

TEST(Settings, TextsLongerThanTheirFieldAreCut)
{
    TempHome home;
    writeFile(home.file("FALVOR.INI"), ini("UserName=" + std::string(40, 'N') + "\n"
                                           "QuotePrefix=1234567890123456789012\n"
                                           "ToolbarType=Large and more\n"
                                           "WorkDir=" + std::string(70, 'w') + "\n"));
    // The three texts are cut to 24, 19 and 9 characters. The 70-character directory is kept
    // whole.
    const auto settings = Settings::load(home.file("FALVOR.INI"));
    EXPECT_EQ(settings.userName, std::string(24, 'N'));
    EXPECT_EQ(settings.quotePrefix, "1234567890123456789");
    EXPECT_EQ(settings.toolbarType, "Large and");
    EXPECT_EQ(settings.workDir, std::string(70, 'w')) << "a path is never cut to another directory";
}

TEST(Settings, DerivedDirectoriesLoseOneTrailingSeparator)
{
    struct Case { const char* workDir; const char* work; const char* qwkPath; const char* packets; };
    // Exactly one trailing '\' or '/' is dropped before "/Work" is appended, so "D:\MAIL\" gives
    // "D:\MAIL/Work". A lone "/" is kept as it is, giving "/Work" and "/".
    const Case cases[] = {
        {"D:\\MAIL\\", "D:\\MAIL/Work", "D:\\QWK\\", "D:\\QWK"},
        {"/home/joe/mail/", "/home/joe/mail/Work", "/home/joe/qwk/", "/home/joe/qwk"},
        {"/home/joe/mail", "/home/joe/mail/Work", "/home/joe/qwk", "/home/joe/qwk"},
        {"/", "/Work", "/", "/"},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.workDir = c.workDir;
        settings.qwkPath = c.qwkPath;
        settings.repPath = c.qwkPath;
        settings.orvDir = c.qwkPath;
        EXPECT_EQ(settings.workDirectory(), c.work);
        EXPECT_EQ(settings.packetDirectory(), c.packets);
        EXPECT_EQ(settings.replyDirectory(), c.packets);
        EXPECT_EQ(settings.programDirectory(), c.packets);
    }
}

TEST(Settings, SaveWritesEveryKeyInOrderAndKeepsTheRest)
{
    TempHome home;
    const auto path = home.file("FALVOR.INI");
    // The section header is spelled "[falvor]", which checks that it is matched regardless of
    // case. The comment, the other section and the unknown key must all survive.
    writeFile(path, "; mine\n[Other]\nA=1\n\n[falvor]\nSort=Yes\nExtra=kept\n");
    auto settings = Settings::defaults();
    settings.userName = "Joe Caller";
    settings.editorOffset = -4;
    settings.sort = false;
    ASSERT_TRUE(settings.save(path).ok());

    const std::string dir = home.path();
    // Sort keeps its place with its new value, Extra stays after it, and every key that was
    // missing is appended in a fixed order.
    EXPECT_EQ(readFile(path),
              "; mine\n[Other]\nA=1\n\n[falvor]\n"
              "Sort=No\n"
              "Extra=kept\n"
              "UserName=Joe Caller\n"
              "WorkDir=" + dir + "\n"
              "QwkPath=" + dir + "\n"
              "RepPath=" + dir + "\n"
              "OrvDir=" + dir + "\n"
              "StartMaximized=Yes\nRepMaximized=No\nQuoteRep=Yes\nImportRep=Yes\nReadColorized=Yes\n"
              "SwitchToFrom=No\nUseWindowPos=No\nBeepOnPersonal=Yes\nBeepOnConference=Yes\n"
              "SpellCheckRep=No\nFidoTaglines=No\nAppendExport=Yes\nReScanReplies=No\nScanNotify=No\n"
              "AutoANSI=Yes\nReadMaximized=No\nANSIMaximized=No\nRenameQWK=Yes\nQuotePrefix=%f%l>\n"
              "AutoSignature=No\nSecondaryQuotePrefix=%f%l>\nEditorOffset=-4\nToolbarType=Default\n"
              "DaysToKeepQwk=0\nFileOpenOnLoad=Yes\nUseToolbox=Yes\nWordWrap=Yes\n");
    // Reading back what was saved must give settings equal to the ones saved.
    EXPECT_EQ(Settings::load(path), settings);
}

TEST(Settings, FileIsFoundWithoutRegardToCase)
{
    TempHome home;
    // With no file present, the path is spelled in upper case.
    EXPECT_EQ(falvor::settingsFilePath(), home.file("FALVOR.INI"));
    writeFile(home.file("falvor.ini"), ini("UserName=Lower\n"));
    // Once a lower-case file exists, that is the one returned.
    EXPECT_EQ(falvor::settingsFilePath(), home.file("falvor.ini"));
}

} // namespace
