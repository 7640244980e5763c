/*
 * Checks how a packet's CONTROL.DAT is turned into the board-information fields and the board
 * screens. It also checks that screen file names taken from a packet resolve only to plain files
 * directly inside the work directory. The text built by controlText marks every line after the
 * goodbye line with its own offset, so each field's value shows which line it came from.
 */
#include "falvor/dialogs/board_screens.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using falvor::BoardScreen;

// CONTROL.DAT of one conference whose goodbye line is line 16 (G): the
// user's lines follow from G + 2 on, each holding its own line number.
std::string controlText(int linesAfterGoodbye)
{
    std::string text = "Lighthouse BBS\r\nGull Harbor\r\n207-555-0143\r\nNell Hawthorne\r\n0,LIGHTHSE\r\n"
                       "05-14-96,21:42:00\r\nGUEST USER\r\n\r\n0\r\n40\r\n0\r\n0\r\nMain Board\r\n"
                       "WELCOME\r\nNEWS\r\nGOODBYE\r\n";
    // Each added line carries its own offset from G, such as "G+7".
    for (int line = 1; line <= linesAfterGoodbye; ++line)
        text += "G+" + std::to_string(line) + "\r\n";
    return text;
}

std::map<int, std::string> fieldsById(const falvor::ControlDat& control)
{
    std::map<int, std::string> fields;
    // The map is keyed by field id, so the comparison ignores the order in which boardInformation
    // returns the fields.
    for (const falvor::BoardInformationField& field : falvor::boardInformation(control))
        fields[field.id] = field.value;
    return fields;
}

TEST(BoardInformation, FieldsComeFromTheLinesAfterTheGoodbyeLine)
{
    // Ids 600 to 603 come from the first four lines of the file. G+1, G+2 and G+4 feed no field.
    // Fields 610 and 613 join two lines as "a (b)", with 613 taking G+25 before G+24.
    const auto fields = fieldsById(falvor::parseControlDat(controlText(25)));
    const std::map<int, std::string> expected{
        {600, "Lighthouse BBS"},
        {601, "Gull Harbor"},
        {602, "207-555-0143"},
        {603, "Nell Hawthorne"},
        {604, "G+3"},
        {605, "G+5"},
        {606, "G+6"},
        {607, "G+7"},
        {608, "G+8"},
        {609, "G+9"},
        {610, "G+10 (G+11)"},
        {611, "G+12"},
        {612, "G+13"},
        {617, "G+14"},
        {618, "G+15"},
        {619, "G+16"},
        {620, "G+17"},
        {621, "G+18"},
        {622, "G+19"},
        {623, "G+20"},
        {616, "G+21"},
        {615, "G+22"},
        {614, "G+23"},
        {613, "G+25 (G+24)"},
    };
    EXPECT_EQ(fields, expected);
}

TEST(BoardInformation, PacketEndingAtTheGoodbyeLineLeavesTheUserEmpty)
{
    // With nothing after the goodbye line, every user field is empty, yet the two joined fields
    // keep their " ()" shape.
    const auto fields = fieldsById(falvor::parseControlDat(controlText(0)));
    EXPECT_EQ(fields.at(600), "Lighthouse BBS");
    EXPECT_EQ(fields.at(604), "");
    EXPECT_EQ(fields.at(610), " ()");
    EXPECT_EQ(fields.at(613), " ()");
    EXPECT_EQ(fields.at(623), "");
}

TEST(BoardScreens, TitlesAndFilesOfEachScreen)
{
    const falvor::ControlDat control = falvor::parseControlDat(controlText(25));
    EXPECT_EQ(falvor::boardScreenFile(BoardScreen::Welcome, control).fileName, "WELCOME");
    EXPECT_EQ(falvor::boardScreenFile(BoardScreen::Goodbye, control).title, "Goodbye");
    EXPECT_EQ(falvor::boardScreenFile(BoardScreen::News, control).fileName, "NEWS");
    // The new-files screen uses a fixed file name rather than one from CONTROL.DAT.
    EXPECT_EQ(falvor::boardScreenFile(BoardScreen::NewFiles, control).fileName, "NewFiles.Dat");
    EXPECT_EQ(falvor::boardScreenFile(BoardScreen::SessionLog, control).title, "Session");
    EXPECT_EQ(falvor::missingScreenMessage({"WELCOME", "Welcome"}),
              "The Welcome screen \"WELCOME\" is not in this packet.");
}

// Names from the packet reach files of the work directory only.
TEST(BoardScreens, FilesAreFoundInTheWorkDirectoryOnly)
{
    testing_support::TempDir root;
    const std::string work = root.file("work");
    std::filesystem::create_directory(work);
    // Lower-case on disk: the lookup below finds it under the upper-case name "WELCOME".
    testing_support::writeFile(work + "/welcome", "hello");
    testing_support::writeFile(root.file("SECRET"), "outside");
    // An absolute link from inside the work directory to a file outside it.
    std::filesystem::create_symlink(root.file("SECRET"), work + "/LINKED");
    std::filesystem::create_directory(work + "/BLTDIR");

    EXPECT_EQ(falvor::findScreenFile(work, "WELCOME"), work + "/welcome");
    // The empty name, parent references, the link, a directory, a missing name and an absolute
    // path must all give no file.
    for (const char* name : {"", "..", "../SECRET", "LINKED", "BLTDIR", "MISSING", "/etc/passwd"})
        EXPECT_FALSE(falvor::findScreenFile(work, name)) << name;
    EXPECT_TRUE(falvor::screenFileInWorkDirectory(work, work + "/welcome"));
    // A path outside the work directory is refused, and so is the link that points outside even
    // though it sits inside.
    EXPECT_FALSE(falvor::screenFileInWorkDirectory(work, root.file("SECRET")));
    EXPECT_FALSE(falvor::screenFileInWorkDirectory(work, work + "/LINKED"));
}

} // namespace
