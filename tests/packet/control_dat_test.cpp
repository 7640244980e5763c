#include "falvor/packet/control_dat.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using falvor::ControlDat;
using falvor::parseControlDat;

std::string lines(const std::vector<std::string>& items, const std::string& end = "\r\n")
{
    std::string text;
    for (const std::string& item : items)
        text += item + end;
    return text;
}

std::vector<std::string> headLines(const std::string& lastConference)
{
    return {"The Board  ", "Somewhere, XY", "555-0100", "Sys Op", "0,MYBOARD", "03-05-2001,09:07:00",
            "GUEST USER", "", "0", "42", lastConference};
}

std::vector<std::string> fullFile()
{
    auto all = headLines(" 2 ");
    for (const char* item : {"0", "Main Board", " 7 ", "  ", "65535", " Chatter  "})
        all.push_back(item);
    for (const char* item : {"WELCOME", "NEWS", "GOODBYE", "unused"})
        all.push_back(item);
    for (int i = 0; i < 25; ++i)
        all.push_back("extended " + std::to_string(i));
    return all;
}

TEST(ControlDat, ReadsEveryLine)
{
    const ControlDat control = parseControlDat(lines(fullFile()));
    EXPECT_EQ(control.boardName, "The Board  ");
    EXPECT_EQ(control.boardCity, "Somewhere, XY");
    EXPECT_EQ(control.boardPhone, "555-0100");
    EXPECT_EQ(control.sysop, "Sys Op");
    EXPECT_EQ(control.bbsid, "MYBOARD");
    EXPECT_EQ(control.userName, "GUEST USER");
    EXPECT_EQ(control.lastConference, 2);
    ASSERT_EQ(control.conferences.size(), 3u);
    EXPECT_EQ(control.conferences[0].number, 0);
    EXPECT_EQ(control.conferences[0].name, "Main Board");
    EXPECT_EQ(control.conferences[1].number, 7);
    EXPECT_EQ(control.conferences[1].name, "Blank");
    EXPECT_EQ(control.conferences[2].number, 65535);
    EXPECT_EQ(control.conferences[2].name, "Chatter");
    EXPECT_EQ(control.welcomeFile, "WELCOME");
    EXPECT_EQ(control.newsFile, "NEWS");
    EXPECT_EQ(control.goodbyeFile, "GOODBYE");
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(control.extended[i], "extended " + std::to_string(i));
}

TEST(ControlDat, LineEndsLfAloneAndCrAlone)
{
    for (const std::string end : {"\n", "\r"}) {
        const ControlDat control = parseControlDat(lines(fullFile(), end));
        EXPECT_EQ(control.conferences.size(), 3u);
        EXPECT_EQ(control.extended[24], "extended 24");
    }
}

TEST(ControlDat, BbsidIsEverythingAfterTheFirstComma)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0,MYBOARD", "MYBOARD"}, {"MYBOARD", "MYBOARD"}, {"1, A,B ", " A,B "}, {"7,", ""}, {"", ""},
    };
    for (const auto& [line, bbsid] : cases)
        EXPECT_EQ(falvor::bbsidFromLine(line), bbsid) << line;
}

TEST(ControlDat, LongLinesAreCutAndTheRestSkipped)
{
    auto all = fullFile();
    all[0] = std::string(300, 'B');
    const ControlDat control = parseControlDat(lines(all));
    EXPECT_EQ(control.boardName, std::string(255, 'B'));
    EXPECT_EQ(control.boardCity, "Somewhere, XY");
}

TEST(ControlDat, ShortFileGivesBlankConferencesAndEmptyLines)
{
    auto all = headLines("4");
    all.insert(all.end(), {"3", "Only One"});
    const ControlDat control = parseControlDat(lines(all));
    ASSERT_EQ(control.conferences.size(), 5u);
    EXPECT_EQ(control.conferences[0].number, 3);
    EXPECT_EQ(control.conferences[0].name, "Only One");
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(control.conferences[i].number, 0);
        EXPECT_EQ(control.conferences[i].name, "Blank");
    }
    EXPECT_EQ(control.welcomeFile, "");
    EXPECT_EQ(control.extended[0], "");
}

TEST(ControlDat, FileEndingRightAfterTheGoodbyeLine)
{
    auto all = headLines("0");
    all.insert(all.end(), {"1", "General", "W", "N", "G"});
    const ControlDat control = parseControlDat(lines(all));
    EXPECT_EQ(control.goodbyeFile, "G");
    EXPECT_TRUE(std::all_of(control.extended.begin(), control.extended.end(), [](const auto& l) { return l.empty(); }));
}

TEST(ControlDat, ConferenceCountExtremes)
{
    struct Case {
        std::string line11;
        std::size_t conferences;
    };
    const Case cases[] = {
        {"-1", 0}, {"-5", 0}, {"junk", 1}, {"", 1},
        {"999999", ControlDat::maxConferences}, {"99999999999999999999", ControlDat::maxConferences},
    };
    for (const Case& c : cases) {
        const ControlDat control = parseControlDat(lines(headLines(c.line11)));
        EXPECT_EQ(control.conferences.size(), c.conferences) << c.line11;
    }
}

TEST(ControlDat, NegativeCountReadsScreenNamesRightAfterLine11)
{
    auto all = headLines("-1");
    all.insert(all.end(), {"W", "N", "G"});
    const ControlDat control = parseControlDat(lines(all));
    EXPECT_TRUE(control.conferences.empty());
    EXPECT_EQ(control.welcomeFile, "W");
    EXPECT_EQ(control.goodbyeFile, "G");
}

TEST(ControlDat, OutOfRangeConferenceNumberReadsAsZero)
{
    auto all = headLines("1");
    all.insert(all.end(), {"65536", "Big", "-3", "Negative"});
    const ControlDat control = parseControlDat(lines(all));
    EXPECT_EQ(control.conferences[0].number, 0);
    EXPECT_EQ(control.conferences[1].number, 0);
}

TEST(ControlDat, CtrlZEndsTheText)
{
    auto text = lines(fullFile());
    text.insert(text.find("extended 3"), "\x1A");
    const ControlDat control = parseControlDat(text);
    EXPECT_EQ(control.extended[2], "extended 2");
    EXPECT_EQ(control.extended[3], "");
}

TEST(ControlDat, ReadsFromAFile)
{
    testing_support::TempDir dir;
    EXPECT_FALSE(falvor::readControlDat(dir.file("CONTROL.DAT")));
    testing_support::writeFile(dir.file("CONTROL.DAT"), lines(fullFile()));
    const auto control = falvor::readControlDat(dir.file("CONTROL.DAT"));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->bbsid, "MYBOARD");
    EXPECT_EQ(control->packetTime(), "extended 22");
    EXPECT_EQ(control->packetDate(), "extended 23");
}

// A packet may carry a CONTROL.DAT of any size: lines are cut as they are
// read and nothing after the last line used is read at all.
TEST(ControlDat, HugeFileIsReadOnlyAsFarAsUsed)
{
    testing_support::TempDir dir;
    const std::string path = dir.file("CONTROL.DAT");
    auto all = fullFile();
    all[0] = std::string(8 * 1024 * 1024, 'B'); // a board name of 8 MiB, split over many buffers
    all[1] = std::string(70 * 1024, 'C');
    testing_support::writeFile(path, lines(all));
    // Behind the last line used: a sparse tail of 64 GiB without one line end.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + (std::uintmax_t{64} << 30));

    const auto control = falvor::readControlDat(path);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->boardName, std::string(ControlDat::maxLineLength, 'B'));
    EXPECT_EQ(control->boardCity, std::string(ControlDat::maxLineLength, 'C'));
    EXPECT_EQ(control->boardPhone, "555-0100");
    EXPECT_EQ(control->conferences.size(), 3u);
    EXPECT_EQ(control->extended[24], "extended 24");
}

} // namespace
