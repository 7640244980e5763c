#include "falvor/reader/ansi_interpreter.h"

#include "falvor/reader/ansi_view_text.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using falvor::AnsiGrid;
using falvor::AnsiInterpreter;
using falvor::TextColour;

const std::string esc = "\x1B[";

struct CellCase {
    const char* what;
    std::string input;
    int row;
    int column;
    char character;
    TextColour foreground;
    TextColour background = TextColour::Black;
};

TEST(AnsiInterpreter, PutsEachCharacterWhereTheSequencesSay)
{
    const CellCase cases[] = {
        {"bright yellow", esc + "1;33mA", 1, 1, 'A', TextColour::Yellow},
        {"normal brown", esc + "0;33mA", 1, 1, 'A', TextColour::Brown},
        {"bare m keeps the colour", esc + "1;33m" + esc + "mA", 1, 1, 'A', TextColour::Yellow},
        {"bare m makes later codes normal", esc + "1;33m" + esc + "m" + esc + "31mA", 1, 1, 'A', TextColour::DarkRed},
        {"intensity applies to later codes only", esc + "33;1mA", 1, 1, 'A', TextColour::Brown},
        {"37 is white either way", esc + "0;37mA", 1, 1, 'A', TextColour::White},
        {"30 changes nothing", esc + "1;36m" + esc + "30mA", 1, 1, 'A', TextColour::LightCyan},
        {"background", esc + "41mA", 1, 1, 'A', TextColour::LightGrey, TextColour::DarkRed},
        {"background 44 then 43", esc + "44;43mA", 1, 1, 'A', TextColour::LightGrey, TextColour::Black},
        {"45 changes nothing", esc + "44;45mA", 1, 1, 'A', TextColour::LightGrey, TextColour::DarkBlue},
        {"back-quote is ESC", "`[1;31mR", 1, 1, 'R', TextColour::LightRed},
        {"row and column", esc + "5;10HX", 5, 10, 'X', TextColour::LightGrey},
        {"f as H", esc + "2;3fX", 2, 3, 'X', TextColour::LightGrey},
        {"bare H goes home", "abc\r\n" + esc + "HX", 1, 1, 'X', TextColour::LightGrey},
        {"H with a column only", esc + ";7HX", 1, 7, 'X', TextColour::LightGrey},
        {"up not above row 1", "\n\n" + esc + "9AX", 1, 1, 'X', TextColour::LightGrey},
        {"up", "\n\n\n" + esc + "2AX", 2, 1, 'X', TextColour::LightGrey},
        {"down and right", esc + "BX" + esc + "3CY", 2, 5, 'Y', TextColour::LightGrey},
        {"left not before column 1", "ab" + esc + "9DX", 1, 1, 'X', TextColour::LightGrey},
        {"save and restore", esc + "3;4H" + esc + "s" + esc + "10;10H" + esc + "uX", 3, 4, 'X', TextColour::LightGrey},
        {"tab from column 1", "\tX", 1, 9, 'X', TextColour::LightGrey},
        {"tab to the next stop", "abc\tX", 1, 9, 'X', TextColour::LightGrey},
        {"tab at column 70", std::string(69, '.') + "\tX", 1, 73, 'X', TextColour::LightGrey},
        {"tab at column 71 does nothing", std::string(70, '.') + "\tX", 1, 71, 'X', TextColour::LightGrey},
        {"LF keeps the column", "ab\nX", 2, 3, 'X', TextColour::LightGrey},
        {"CR inside a sequence", esc + "1\r;33mX", 1, 1, 'X', TextColour::Yellow},
        {"unknown final consumed", esc + "5zX", 1, 1, 'X', TextColour::LightGrey},
        {"private prefix", esc + "=7hX", 1, 1, 'X', TextColour::LightGrey},
        {"quoted string", esc + "\"a;b\"pX", 1, 1, 'X', TextColour::LightGrey},
        {"ESC without bracket prints the next", "\x1BQ", 1, 1, 'Q', TextColour::LightGrey},
        {"more than ten parameters", esc + "1;1;1;1;1;1;1;1;1;1;1;1;33mA", 1, 1, 'A', TextColour::Yellow},
        {"parameters of an earlier sequence are not reused",
         esc + "0;1;1;1;1;1;1;32m" + esc + "31m" + esc + ";;;;;;;mA", 1, 1, 'A', TextColour::LightRed},
        {"16-bit parameters wrap", esc + "65538;2HX", 2, 2, 'X', TextColour::LightGrey},
        {"control bytes are drawn", "\x01", 1, 1, '\x01', TextColour::LightGrey},
    };
    for (const CellCase& test : cases) {
        const AnsiGrid grid = falvor::interpretAnsi(test.input);
        const falvor::AnsiCell cell = grid.cell(test.row, test.column);
        EXPECT_EQ(cell.character, static_cast<unsigned char>(test.character)) << test.what;
        EXPECT_EQ(cell.foreground(), test.foreground) << test.what;
        EXPECT_EQ(cell.background(), test.background) << test.what;
    }
}

TEST(AnsiInterpreter, BackspaceAndEraseBlankCells)
{
    // Backspace at column 1 stays there and blanks the cell.
    AnsiGrid grid;
    AnsiInterpreter interpreter{grid};
    interpreter.feed("A\r\b");
    EXPECT_EQ(grid.cell(1, 1).character, ' ');
    EXPECT_EQ(interpreter.column(), 1);

    // Erasing from the cursor paints the current background to the edge
    // and leaves the cursor where it was; clearing the screen shows
    // nothing.
    AnsiGrid erased;
    AnsiInterpreter eraser{erased};
    eraser.feed(std::string(10, 'x') + "\r" + esc + "5C" + esc + "44m" + esc + "K" + esc + "2J");
    EXPECT_EQ(eraser.column(), 6);
    EXPECT_EQ(erased.cell(1, 5), (falvor::AnsiCell{'x', 0x07}));
    for (int column : {6, 10, 80})
        EXPECT_EQ(erased.cell(1, column), (falvor::AnsiCell{' ', 0x17})) << column;
}

TEST(AnsiInterpreter, StopsAtEndOfText)
{
    AnsiGrid grid;
    AnsiInterpreter interpreter{grid};
    EXPECT_FALSE(interpreter.feed("AB\x1A"
                                  "CD"));
    EXPECT_FALSE(interpreter.feed("EF"));
    EXPECT_EQ(grid.cell(1, 2).character, 'B');
    EXPECT_EQ(grid.cell(1, 3).character, ' ');
}

// A sequence cut off at the end of one file does not swallow the start of
// the next.
TEST(AnsiInterpreter, EachTextStartsAfresh)
{
    falvor::interpretAnsi(esc + "1;3");
    EXPECT_EQ(falvor::interpretAnsi("X").cell(1, 1).character, 'X');
}

// A picture that parks the cursor at the top still scrolls to its last row.
TEST(AnsiInterpreter, HeightReachesTheLastRowDrawnOrTheCursor)
{
    EXPECT_EQ(falvor::interpretAnsi("A\r\n\r\n\r\nB" + esc + "H").height(), 4);
    EXPECT_EQ(falvor::interpretAnsi("A\r\n\r\n\r\n").height(), 4);
    EXPECT_EQ(falvor::interpretAnsi("").height(), 1);
}

// Rows far down cost nothing until drawn on; the cursor stops at the last
// row a 16-bit cursor reaches.
TEST(AnsiInterpreter, RowsFarDownKeepTheGridSmall)
{
    const AnsiGrid far = falvor::interpretAnsi(esc + "65535;80HX" + esc + "99BY");
    EXPECT_EQ(far.rowsHeld(), 1u);
    EXPECT_EQ(far.height(), AnsiGrid::maxRows);
    EXPECT_EQ(far.cell(AnsiGrid::maxRows, 80).character, 'X');

    const AnsiGrid wide = falvor::interpretAnsi(std::string(200, 'w') + esc + "999;999C");
    EXPECT_EQ(wide.rowsHeld(), 1u);
    EXPECT_EQ(wide.cell(1, 80).character, 'w');
}

// Ten megabytes of picture: the grid never holds more rows than a cursor
// reaches, whatever the file's size.
TEST(AnsiInterpreter, LargeFileIsReadInPiecesIntoABoundedGrid)
{
    testing_support::TempDir dir;
    std::string line = esc + "1;3" + std::to_string(1) + "m" + std::string(90, '\xDB') + "\r\n";
    std::string text;
    while (text.size() < 10'000'000)
        text += line;
    testing_support::writeFile(dir.file("BIG.ANS"), text);

    const auto grid = falvor::readAnsiFile(dir.file("BIG.ANS"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->height(), AnsiGrid::maxRows);
    EXPECT_LE(grid->rowsHeld(), static_cast<std::size_t>(AnsiGrid::maxRows));
    EXPECT_EQ(grid->cell(AnsiGrid::maxRows, 1), (falvor::AnsiCell{0xDB, 0x0C}));
    EXPECT_FALSE(falvor::readAnsiFile(dir.file("MISSING.ANS")));
}

// Random and cut-off input: every byte is read, nothing is kept outside
// the grid.
TEST(AnsiInterpreter, RandomAndTruncatedInputIsSafe)
{
    std::mt19937 random{1996};
    const std::string alphabet = "\x1B`[;0123456789\"'=?ABCDHJKfmsu\r\n\t\b\x1A x";
    for (int round = 0; round < 2000; ++round) {
        std::string input(random() % 200, '\0');
        for (char& byte : input)
            byte = random() % 4 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
        AnsiGrid grid;
        AnsiInterpreter interpreter{grid};
        interpreter.feed(input);
        EXPECT_GE(interpreter.row(), 1);
        EXPECT_LE(interpreter.row(), AnsiGrid::maxRows);
        EXPECT_GE(interpreter.column(), 1);
    }
    const std::string picture = esc + "1;33m" + esc + "5;10H" + "Hi" + esc + "s\"q\"" + esc + "44;37m";
    for (std::size_t length = 0; length <= picture.size(); ++length)
        falvor::interpretAnsi(picture.substr(0, length));
}

TEST(AnsiViewText, WholeLinesCutAt248Characters)
{
    const std::string longLine(300, 'L');
    EXPECT_EQ(falvor::ansiViewText("one\r\ntwo\r\n"), "one\r\ntwo\r\n");
    EXPECT_EQ(falvor::ansiViewText("one\r\npadding  "), "one\r\n");
    EXPECT_EQ(falvor::ansiViewText(longLine + "\r\nnext\r\n"), std::string(248, 'L') + "\r\nnext\r\n");
    EXPECT_EQ(falvor::ansiViewText("no line end"), "");

    testing_support::TempDir program;
    ASSERT_TRUE(falvor::writeAnsiViewFile(program.path(), "old\r\n"));
    ASSERT_TRUE(falvor::writeAnsiViewFile(program.path(), "new\r\n"));
    EXPECT_EQ(testing_support::readFile(program.file("TEMPFILE.TMP")), "new\r\n");
}

} // namespace
