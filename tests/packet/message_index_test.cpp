#include "falvor/packet/message_index.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using falvor::MessageIndexEntry;
using testing_support::TempDir;

TEST(MessageIndex, FileNames)
{
    const std::pair<std::uint16_t, std::string> cases[] = {
        {0, "000.NDX"}, {7, "007.NDX"}, {123, "123.NDX"}, {1234, "1234.NDX"},
        {65000, "PERSONAL.NDX"}, {65001, "65001.NDX"}, {65535, "65535.NDX"},
    };
    for (const auto& [conference, name] : cases)
        EXPECT_EQ(falvor::indexFileName(conference), name);
}

TEST(MessageIndex, ConferenceOfAFileName)
{
    const std::pair<std::string, std::optional<std::uint16_t>> cases[] = {
        {"000.NDX", 0},       {"007.ndx", 7},          {"1234.NDX", 1234}, {"65535.NDX", 65535},
        {"personal.ndx", 65000}, {"65000.NDX", {}},    {"0007.NDX", {}},   {"7.NDX", {}},
        {"65536.NDX", {}},    {"12a.NDX", {}},         {".NDX", {}},       {"001.DAT", {}},
        {"99999999999999999999.NDX", {}},
    };
    for (const auto& [name, conference] : cases)
        EXPECT_EQ(falvor::conferenceOfIndexFile(name), conference) << name;
}

TEST(MessageIndex, RecordLayout)
{
    const std::array<std::uint8_t, 5> two{0x00, 0x00, 0x00, 0x82, 0x20};
    EXPECT_EQ((MessageIndexEntry{2}.encode()), two);
    const MessageIndexEntry read = MessageIndexEntry::parse(std::array<std::uint8_t, 5>{0x00, 0x00, 0x40, 0x82, 0x07});
    EXPECT_EQ(read.block, 3);
    EXPECT_EQ(read.conferenceByte, 0x07);
}

TEST(MessageIndex, ReadsWholeRecordsAndIgnoresATrailingPart)
{
    TempDir dir;
    const std::string path = dir.file("001.NDX");
    testing_support::writeFile(path, std::string("\0\0\0\x81 \0\0\0\x82 \0\0\x40", 13));
    const auto entries = falvor::readIndexFile(path);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].block, 1);
    EXPECT_EQ((*entries)[1].block, 2);
    EXPECT_EQ(falvor::countIndexRecords(path), 2);
}

TEST(MessageIndex, MissingFileIsNothingEmptyFileIsNoRecords)
{
    TempDir dir;
    EXPECT_FALSE(falvor::readIndexFile(dir.file("none.NDX")));
    EXPECT_FALSE(falvor::countIndexRecords(dir.file("none.NDX")));
    EXPECT_FALSE(falvor::countIndexRecords(dir.path()));
    testing_support::writeFile(dir.file("empty.NDX"), "");
    EXPECT_EQ(falvor::readIndexFile(dir.file("empty.NDX"))->size(), 0u);
    EXPECT_EQ(falvor::countIndexRecords(dir.file("empty.NDX")), 0);
}

TEST(MessageIndex, AppendingCreatesThenExtends)
{
    TempDir dir;
    const std::string path = dir.file("65001.NDX");
    // Larger than one read chunk, so records across chunk edges are checked too.
    std::vector<MessageIndexEntry> first;
    for (int block = 2; block < 30000; block += 3)
        first.push_back({block});
    ASSERT_TRUE(falvor::appendIndexEntries(path, first));
    const std::vector<MessageIndexEntry> second{{40000}};
    ASSERT_TRUE(falvor::appendIndexEntries(path, second));

    const auto entries = falvor::readIndexFile(path);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), first.size() + 1);
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ((*entries)[i].block, first[i].block);
    EXPECT_EQ(entries->back().block, 40000);
    EXPECT_EQ(entries->back().conferenceByte, 0x20);
}

TEST(MessageIndex, AppendIntoAMissingDirectoryFails)
{
    TempDir dir;
    EXPECT_FALSE(falvor::appendIndexEntries(dir.file("no/such/001.NDX"), std::vector<MessageIndexEntry>{{2}}));
}

} // namespace
