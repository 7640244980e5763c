/*
 * Checks the pick lists used when composing. Each kind maps to a file name and a title.
 * readPickList returns the file's lines as they stand, with a state that tells a missing file from
 * one that was read. appendPickEntry adds one trimmed CR LF line. PickList loads the entries
 * sorted, edits them and saves them back. Every test builds its files in a TempDir and compares
 * whole contents with readFile. Unreadable files and symbolic links check that nothing unread is
 * written over and that saving goes through a link to its target.
 */
#include "falvor/compose/pick_list.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using falvor::PickFileState;
using falvor::PickList;
using falvor::PickListKind;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(PickList, FilesAndTitles)
{
    // Each kind pairs with its file name and title, and the loop checks both for all three kinds.
    struct Case {
        PickListKind kind;
        const char* file;
        const char* title;
    };
    for (const auto& c : std::vector<Case>{{PickListKind::TagLines, "Taglines.Orv", "Taglines"},
                                           {PickListKind::WhoTo, "WhoTo.Orv", "To Picklist"},
                                           {PickListKind::Subjects, "Subject.Orv", "Subject Picklist"}}) {
        EXPECT_EQ(falvor::pickListFileName(c.kind), c.file);
        EXPECT_EQ(falvor::pickListTitle(c.kind), c.title);
    }
}

TEST(PickList, ReadsLinesAsTheyStand)
{
    TempDir program;
    // With no file yet the state is Missing, not an error.
    EXPECT_EQ(falvor::readPickList(program.path(), PickListKind::Subjects).state, PickFileState::Missing);

    // The name is written in upper case here and still found. The mix of CR LF and lone LF ends,
    // the blank line and the unterminated 300-character last line test how lines are split.
    writeFile(program.file("SUBJECT.ORV"), "one\r\n\r\n  two  \nthree\r\n" + std::string(300, 'x'));
    const auto read = falvor::readPickList(program.path(), PickListKind::Subjects);
    EXPECT_EQ(read.state, PickFileState::Read);
    // Spaces and the empty line are kept, and the 300-character line comes back as its first 255
    // characters.
    EXPECT_EQ(read.lines, (std::vector<std::string>{"one", "", "  two  ", "three", std::string(255, 'x')}));
}

TEST(PickList, AppendTrimsAndAddsALastLine)
{
    TempDir program;
    // An entry of only spaces trims to nothing: the call succeeds but creates no file.
    ASSERT_TRUE(falvor::appendPickEntry(program.path(), PickListKind::WhoTo, "   "));
    EXPECT_FALSE(platform::fileExists(program.file("WhoTo.Orv")));

    // Surrounding spaces go and the entry ends in CR LF.
    ASSERT_TRUE(falvor::appendPickEntry(program.path(), PickListKind::WhoTo, "  Zed  "));
    EXPECT_EQ(readFile(program.file("WhoTo.Orv")), "Zed\r\n");

    // A last line without its line end keeps its own line.
    const std::string longLine(300, 'a');
    writeFile(program.file("WhoTo.Orv"), "bob\r\n" + longLine);
    ASSERT_TRUE(falvor::appendPickEntry(program.path(), PickListKind::WhoTo, " Sysop "));
    // The 300 characters come back whole, so appending does not cut old lines to the read limit;
    // it only adds the missing CR LF before the new entry.
    EXPECT_EQ(readFile(program.file("WhoTo.Orv")), "bob\r\n" + longLine + "\r\nSysop\r\n");
}

// However the file's last line ends, appending adds one line and leaves the
// old ones as they read: a line end cut short after its CR is completed, so
// no entry ever reads with a CR of its own.
TEST(PickList, AppendAddsOneLineWhateverTheLastLineEnd)
{
    struct Case {
        std::string before;
        std::string after;
        std::vector<std::string> read;
    };
    // A file ending in CR LF or LF gets the entry only. One with no line end gets CR LF first. One
    // ending in a lone CR gets just the LF it lacks, so that line reads back as SYSOP.
    for (const auto& c : std::vector<Case>{
             {"bob\r\n", "bob\r\nSysop\r\n", {"bob", "Sysop"}},
             {"bob", "bob\r\nSysop\r\n", {"bob", "Sysop"}},
             {"bob\n", "bob\nSysop\r\n", {"bob", "Sysop"}},
             {"bob\r\nSYSOP\r", "bob\r\nSYSOP\r\nSysop\r\n", {"bob", "SYSOP", "Sysop"}},
             {"\r", "\r\nSysop\r\n", {"", "Sysop"}},
         }) {
        TempDir program;
        writeFile(program.file("WhoTo.Orv"), c.before);
        ASSERT_TRUE(falvor::appendPickEntry(program.path(), PickListKind::WhoTo, "Sysop"));
        EXPECT_EQ(readFile(program.file("WhoTo.Orv")), c.after) << c.before;
        EXPECT_EQ(falvor::readPickList(program.path(), PickListKind::WhoTo).lines, c.read) << c.before;
    }
}

TEST(PickList, EditorKeepsEntriesSortedAndRewritesTheFileSorted)
{
    TempDir program;
    writeFile(program.file("WhoTo.Orv"), "bob\r\nAlice\r\nSysop\r\n");
    // load sorts without regard to case, which puts bob between Alice and Sysop.
    PickList list = PickList::load(program.path(), PickListKind::WhoTo);
    EXPECT_TRUE(list.wasRead());
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"Alice", "bob", "Sysop"}));

    // add returns the sorted index where the entry lands: carol goes between bob and Sysop, at 2.
    EXPECT_EQ(list.add("carol"), 2u);
    // With Alice gone, zoe follows bob, carol and Sysop, at 3.
    EXPECT_EQ(list.replace(0, "zoe"), 3u); // Alice becomes zoe
    list.remove(1);                        // carol
    // An index past the end is ignored.
    list.remove(9);                        // nothing there
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"bob", "Sysop", "zoe"}));
    ASSERT_TRUE(list.save());
    EXPECT_EQ(readFile(program.file("WhoTo.Orv")), "bob\r\nSysop\r\nzoe\r\n");
}

TEST(PickList, MissingFileGivesAnUntitledEmptyListThatSaveCreates)
{
    TempDir program;
    PickList list = PickList::load(program.path(), PickListKind::TagLines);
    // wasRead is false for a missing file and also for an unreadable one; only save treats them
    // differently.
    EXPECT_FALSE(list.wasRead());
    EXPECT_TRUE(list.entries().empty());
    list.add("A tag");
    ASSERT_TRUE(list.save());
    EXPECT_EQ(readFile(program.file("Taglines.Orv")), "A tag\r\n");
}

TEST(PickList, AFileThatCannotBeReadIsNeverWrittenOver)
{
    TempDir program;
    // A link that leads to itself: there, but unreadable.
    std::filesystem::create_symlink("Taglines.Orv", program.file("Taglines.Orv"));
    PickList list = PickList::load(program.path(), PickListKind::TagLines);
    EXPECT_FALSE(list.wasRead());
    list.add("new");
    // The file exists but was never read, so both save and appendPickEntry refuse to write, and
    // the link is left in place.
    EXPECT_FALSE(list.save());
    EXPECT_FALSE(falvor::appendPickEntry(program.path(), PickListKind::TagLines, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(program.file("Taglines.Orv")));
}

TEST(PickList, SavesThroughASymbolicLink)
{
    TempDir program;
    TempDir elsewhere;
    writeFile(elsewhere.file("subjects.txt"), "b\r\n");
    // Subject.Orv is a link to a file in another directory that holds one entry, b.
    std::filesystem::create_symlink(elsewhere.file("subjects.txt"), program.file("Subject.Orv"));

    ASSERT_TRUE(falvor::appendPickEntry(program.path(), PickListKind::Subjects, "a"));
    PickList list = PickList::load(program.path(), PickListKind::Subjects);
    list.add("c");
    ASSERT_TRUE(list.save());
    // Saving writes to the link's target instead of replacing the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(program.file("Subject.Orv")));
    EXPECT_EQ(readFile(elsewhere.file("subjects.txt")), "a\r\nb\r\nc\r\n");
}

} // namespace
