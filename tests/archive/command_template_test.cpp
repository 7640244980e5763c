#include "falvor/archive/archiver.h"
#include "falvor/archive/command_template.h"

#include <gtest/gtest.h>

using falvor::ArchiveDirection;
using Words = std::vector<std::string>;

namespace {

struct WordsCase {
    const char* commandTemplate;
    const char* archive;
    const char* second;
    Words expected;
};

void PrintTo(const WordsCase& c, std::ostream* os)
{
    *os << '"' << c.commandTemplate << '"';
}

class CommandWords : public testing::TestWithParam<WordsCase> {};

TEST_P(CommandWords, BuildsOneArgumentPerTemplateWord)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(falvor::buildCommandWords(c.commandTemplate, c.archive, c.second), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, CommandWords,
    testing::Values(
        WordsCase{"LHA x %1 %2", "/qwk/BOARD.QWK", "/falvor/Work", {"LHA", "x", "/qwk/BOARD.QWK", "/falvor/Work"}},
        // Text around a place-holder stays in its word.
        WordsCase{"WUNA -E -G %1 -P%2", "/q/B.QWK", "/w d", {"WUNA", "-E", "-G", "/q/B.QWK", "-P/w d"}},
        // Blanks, quotes and ";" in a path never split or end a word.
        WordsCase{"PkZip %1 %2", "/my rep/a;b\"c'.REP", "/w/x y", {"PkZip", "/my rep/a;b\"c'.REP", "/w/x y"}},
        // A place-holder inside a substituted path is not substituted again.
        WordsCase{"Arj a %1 %2", "/x/%2%1.REP", "/w/%1.MSG", {"Arj", "a", "/x/%2%1.REP", "/w/%1.MSG"}},
        WordsCase{"zoo -x%1%2 %3 %% 100%", "A", "B", {"zoo", "-xAB", "%3", "%%", "100%"}},
        // No place-holders: run unchanged, without the arguments.
        WordsCase{"  tidy   --all\t", "/a", "/b", {"tidy", "--all"}},
        WordsCase{"", "/a", "/b", {}},
        // Double quotes group blanks in a custom command and are dropped.
        WordsCase{"\"/opt/my packer/pak\" -o\"x y\" %1 \"\" %2", "/a", "/b",
                  {"/opt/my packer/pak", "-ox y", "/a", "", "/b"}},
        WordsCase{"pak \"%1 and rest", "/a", "/b", {"pak", "/a and rest"}}));

struct ModeCase {
    int mode;
    ArchiveDirection direction;
    Words expected;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << (c.direction == ArchiveDirection::Pack ? " pack" : " unpack");
}

class ArchiverModes : public testing::TestWithParam<ModeCase> {};

TEST_P(ArchiverModes, BuildTheCommandOfTheirTemplate)
{
    const ModeCase& c = GetParam();
    falvor::ArchiverSettings settings;
    settings.mode = c.mode;
    settings.customPackCommand = "mypack -a %1 %2";
    settings.customUnpackCommand = "myunpack %1 -d %2";
    settings.programDirectory = "/home/u/falvor";
    EXPECT_EQ(falvor::archiverCommand(settings, c.direction, "/q/BOARD.QWK", "/w/Work"), c.expected);
}

constexpr auto pack = ArchiveDirection::Pack;
constexpr auto unpack = ArchiveDirection::Unpack;
const Words shrink{"Shrink", "/q/BOARD.QWK", "/w/Work"};
const Words unzip{"/home/u/falvor/UnZip.Exe", "/q/BOARD.QWK", "/w/Work"};
const Words wuna{"WUNA", "-E", "-G", "/q/BOARD.QWK", "-P/w/Work"};
const Words pkzip{"PkZip", "/q/BOARD.QWK", "/w/Work"};
const Words arjAdd{"Arj", "a", "/q/BOARD.QWK", "/w/Work"};

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ArchiverModes,
    testing::Values(ModeCase{0, pack, shrink}, ModeCase{0, unpack, unzip},
                    ModeCase{1, pack, shrink}, ModeCase{1, unpack, wuna},
                    ModeCase{2, pack, pkzip}, ModeCase{2, unpack, wuna},
                    ModeCase{3, pack, pkzip}, ModeCase{3, unpack, {"PkUnZip", "/q/BOARD.QWK", "/w/Work"}},
                    ModeCase{4, pack, {"LHA", "a", "/q/BOARD.QWK", "/w/Work"}},
                    ModeCase{4, unpack, {"LHA", "x", "/q/BOARD.QWK", "/w/Work"}},
                    ModeCase{5, pack, arjAdd}, ModeCase{5, unpack, wuna},
                    ModeCase{6, pack, {"mypack", "-a", "/q/BOARD.QWK", "/w/Work"}},
                    ModeCase{6, unpack, {"myunpack", "/q/BOARD.QWK", "-d", "/w/Work"}},
                    ModeCase{7, pack, arjAdd}, ModeCase{7, unpack, {"Arj", "x", "/q/BOARD.QWK", "/w/Work"}},
                    // Unknown modes act as mode 0.
                    ModeCase{8, pack, shrink}, ModeCase{-1, unpack, unzip}, ModeCase{0x7fff, unpack, unzip}));

TEST(CustomCommands, InternalPacksWithShrinkInAnyCaseButUnpacksBuiltInOnlyAsSpelled)
{
    falvor::ArchiverSettings settings;
    settings.mode = 6;
    settings.programDirectory = "/orv";
    for (const char* spelling : {"Internal", "internal", "INTERNAL", "iNtErNaL"}) {
        settings.customPackCommand = spelling;
        settings.customUnpackCommand = spelling;
        EXPECT_EQ(falvor::archiverCommand(settings, pack, "/r/B.REP", "/w/B.MSG"),
                  (Words{"Shrink", "/r/B.REP", "/w/B.MSG"}))
            << spelling;
        const Words expectedUnpack = std::string_view{spelling} == "Internal"
                                         ? Words{"/orv/UnZip.Exe", "/r/B.REP", "/w"}
                                         : Words{spelling};
        EXPECT_EQ(falvor::archiverCommand(settings, unpack, "/r/B.REP", "/w"), expectedUnpack) << spelling;
    }
}

} // namespace
