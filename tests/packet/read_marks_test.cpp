#include "falvor/packet/read_marks.h"
#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using falvor::ReadMarks;
using falvor::ReadMarksFile;
using testing_support::TempDir;

TEST(ReadMarks, MarkReadAnswersWhetherThePairWasThere)
{
    ReadMarks marks;
    EXPECT_FALSE(marks.markRead(1, 10));
    EXPECT_TRUE(marks.markRead(1, 10));
    EXPECT_TRUE(marks.isRead(1, 10));
    EXPECT_FALSE(marks.isRead(2, 10));
    // Only the low 16 bits of a message number count.
    EXPECT_TRUE(marks.isRead(1, 10 + 65536));
    EXPECT_TRUE(marks.markRead(1, 10 + 2 * 65536));
}

TEST(ReadMarks, SavedFormKeepsFirstUseOrderAndExactLayout)
{
    ReadMarks marks;
    marks.markRead(7, 300);
    marks.markRead(2, 5);
    marks.markRead(7, 1);
    const std::string bytes = marks.serialize();
    ASSERT_EQ(bytes.size(), 18u + 2 * 9 + 18 + 9);
    const std::string group7 = std::string("\x07\x00\x02\x00\x00\x00", 6) + std::string(12, '\0');
    EXPECT_EQ(bytes.substr(0, 18), group7);
    EXPECT_EQ(bytes.substr(18, 9), std::string("\x2c\x01\x00\x00", 4) + std::string(5, '\0'));
    EXPECT_EQ(bytes.substr(27, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(36, 2), std::string("\x02\x00", 2));

    ReadMarks again;
    again.addSerialized(bytes);
    EXPECT_EQ(again.serialize(), bytes);
}

TEST(ReadMarks, TruncatedFormKeepsWhatWasReadBeforeTheCut)
{
    ReadMarks marks;
    for (std::uint32_t m = 1; m <= 3; ++m)
        marks.markRead(4, m);
    const std::string bytes = marks.serialize();
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        ReadMarks partial;
        partial.addSerialized(std::string_view{bytes}.substr(0, cut));
        const std::size_t whole = cut < 18 ? 0 : (cut - 18) / 9;
        for (std::uint32_t m = 1; m <= 3; ++m)
            EXPECT_EQ(partial.isRead(4, m), m <= whole) << "cut " << cut << " message " << m;
    }
}

TEST(ReadMarks, ConferenceWithMoreThan65535MarksSurvivesTheRoundTrip)
{
    ReadMarks marks;
    for (std::uint32_t m = 0; m < 65536; ++m)
        marks.markRead(3, m);
    ReadMarks again;
    again.addSerialized(marks.serialize());
    EXPECT_TRUE(again.isRead(3, 0));
    EXPECT_TRUE(again.isRead(3, 65535));
}

TEST(ReadMarksFile, ValidOnlyWhileStampMatchesThePacket)
{
    TempDir dir;
    const std::string packet = dir.file("BOARD.QWK");
    testing_support::writeFile(packet, "packet");
    ASSERT_TRUE(platform::setFileStamp(packet, 1'000'000'000));
    platform::makeDirectory(dir.file("Sav"));
    ReadMarksFile file{dir.file("Sav"), packet};
    EXPECT_EQ(file.path(), dir.file("Sav/BOARD.QWK"));

    ReadMarks marks;
    ASSERT_TRUE(file.save(marks).ok());
    EXPECT_FALSE(platform::fileExists(file.path())) << "an empty set writes nothing";
    marks.markRead(1, 42);
    ASSERT_TRUE(file.save(marks).ok());
    EXPECT_EQ(platform::fileStamp(file.path()), 1'000'000'000);

    ReadMarks loaded;
    EXPECT_TRUE(file.loadInto(loaded));
    EXPECT_TRUE(loaded.isRead(1, 42));

    // A touched packet makes its marks stale: they are deleted.
    ASSERT_TRUE(platform::setFileStamp(packet, 1'000'000'100));
    ReadMarks stale;
    EXPECT_FALSE(file.loadInto(stale));
    EXPECT_FALSE(stale.isRead(1, 42));
    EXPECT_FALSE(platform::fileExists(file.path()));
}

TEST(ReadMarksFile, CleaningKeepsOnlyMarksOfUnchangedPackets)
{
    TempDir dir;
    platform::makeDirectory(dir.file("qwk"));
    platform::makeDirectory(dir.file("Sav"));
    for (const char* name : {"KEPT.QWK", "TOUCHED.QWK"}) {
        testing_support::writeFile(dir.file(std::string("qwk/") + name), "p");
        testing_support::writeFile(dir.file(std::string("Sav/") + name), "m");
        platform::setFileStamp(dir.file(std::string("qwk/") + name), 500);
        platform::setFileStamp(dir.file(std::string("Sav/") + name), 500);
    }
    platform::setFileStamp(dir.file("qwk/TOUCHED.QWK"), 600);
    testing_support::writeFile(dir.file("Sav/GONE.QWK"), "m");

    falvor::cleanReadMarksFolder(dir.file("Sav"), dir.file("qwk"));
    EXPECT_TRUE(platform::fileExists(dir.file("Sav/KEPT.QWK")));
    EXPECT_FALSE(platform::fileExists(dir.file("Sav/TOUCHED.QWK")));
    EXPECT_FALSE(platform::fileExists(dir.file("Sav/GONE.QWK")));
}

} // namespace
