#include "falvor/packet/index_rebuild.h"

#include "falvor/packet/message_index.h"
#include "tests/packet/packet_fixtures.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using packet_fixtures::bytesOf;
using packet_fixtures::header;
using packet_fixtures::message;
using testing_support::TempDir;

class IndexRebuild : public ::testing::Test {
protected:
    std::vector<std::int32_t> blocksOf(std::uint16_t conference) const
    {
        std::vector<std::int32_t> blocks;
        if (const auto entries = falvor::readIndexFile(dir.file(falvor::indexFileName(conference)))) {
            for (const auto& entry : *entries) {
                EXPECT_EQ(entry.conferenceByte, 0x20);
                blocks.push_back(entry.block);
            }
        }
        return blocks;
    }

    std::vector<std::string> indexFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == ".NDX")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    std::string path = dir.file("MESSAGES.DAT");
};

using Blocks = std::vector<std::int32_t>;

TEST_F(IndexRebuild, OneRecordPerMessageInFileOrder)
{
    const std::vector<std::string> longText(12, "a line of text that takes some room");
    testing_support::writeFile(path, packet_fixtures::packetFirstBlock()
        + message(1, 100, {"short"})    // block 2, 2 blocks
        + message(7, 101, longText)     // block 4
        + message(1, 102, {})           // header only
        + message(1234, 103, {"x"})
        + message(7, 104, {"y"}));
    ASSERT_TRUE(falvor::rebuildIndexes(path));
    const std::int32_t afterLong = 4 + 1 + static_cast<std::int32_t>((12 * 36 + 127) / 128);
    EXPECT_EQ(blocksOf(1), (Blocks{2, afterLong}));
    EXPECT_EQ(blocksOf(7), (Blocks{4, afterLong + 3}));
    EXPECT_EQ(blocksOf(1234), (Blocks{afterLong + 1}));
    EXPECT_EQ(indexFiles(), (std::vector<std::string>{"001.NDX", "007.NDX", "1234.NDX"}));
}

TEST_F(IndexRebuild, BlockCountsBelowTwoSkipNothing)
{
    std::string data = packet_fixtures::packetFirstBlock();
    for (const std::string blocks : {"1", "0", "-3", "", "abc"})
        data += bytesOf(header(2, 1, blocks));
    data += bytesOf(header(2, 1, "999999")) + std::string(300, 'T');
    testing_support::writeFile(path, data);
    ASSERT_TRUE(falvor::rebuildIndexes(path));
    EXPECT_EQ(blocksOf(2), (Blocks{2, 3, 4, 5, 6, 7}));
}

TEST_F(IndexRebuild, AppendsToExistingIndexFiles)
{
    testing_support::writeFile(dir.file("003.NDX"), std::string("\0\0\0\x98\x20", 5));
    testing_support::writeFile(path, packet_fixtures::packetFirstBlock() + message(3, 1, {"hi"}));
    ASSERT_TRUE(falvor::rebuildIndexes(path));
    EXPECT_EQ(blocksOf(3), (Blocks{1 << 23, 2}));
}

TEST_F(IndexRebuild, PseudoConferencesGetNoIndex)
{
    testing_support::writeFile(path, packet_fixtures::packetFirstBlock()
        + message(65000, 1, {}) + message(65001, 2, {}) + message(65002, 3, {}) + message(5, 4, {}));
    ASSERT_TRUE(falvor::rebuildIndexes(path));
    EXPECT_EQ(indexFiles(), (std::vector<std::string>{"005.NDX"}));
    EXPECT_EQ(blocksOf(5), (Blocks{5}));
}

TEST_F(IndexRebuild, TruncatedFiles)
{
    struct Case {
        std::string data;
        Blocks blocks;
    };
    const std::string first = packet_fixtures::packetFirstBlock();
    const Case cases[] = {
        {"", {}},
        {first.substr(0, 100), {}},
        {first, {}},
        {first + bytesOf(header(9, 1, "1")).substr(0, 127), {}},
        {first + bytesOf(header(9, 1, "3")) + "partial text", {2}},
        {first + message(9, 1, {"a"}) + bytesOf(header(9, 2, "1")).substr(0, 64), {2}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.file("009.NDX"));
        testing_support::writeFile(path, c.data);
        ASSERT_TRUE(falvor::rebuildIndexes(path));
        EXPECT_EQ(blocksOf(9), c.blocks) << c.data.size();
    }
}

TEST_F(IndexRebuild, IndexFilesGoBesideMessagesDat)
{
    std::filesystem::create_directory(dir.file("work"));
    testing_support::writeFile(dir.file("work/MESSAGES.DAT"), packet_fixtures::packetFirstBlock() + message(1, 1, {}));
    ASSERT_TRUE(falvor::rebuildIndexes(dir.file("work/MESSAGES.DAT")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("work/001.NDX")));
    EXPECT_TRUE(indexFiles().empty());
}

TEST_F(IndexRebuild, MissingMessagesFileFails)
{
    EXPECT_FALSE(falvor::rebuildIndexes(path));
}

// Blocks of zeros are headers of conference 0 without text. More of them
// than are gathered in memory at once still give one index in file order.
TEST_F(IndexRebuild, HugeFileIsIndexedInPiecesInFileOrder)
{
    constexpr std::int32_t messages = (1 << 20) + 3;
    const std::string path = dir.file("MESSAGES.DAT");
    testing_support::writeFile(path, "");
    std::filesystem::resize_file(path, std::uintmax_t{128} * (messages + 1));
    ASSERT_TRUE(falvor::rebuildIndexes(path).ok());
    const std::vector<std::int32_t> blocks = blocksOf(0);
    ASSERT_EQ(blocks.size(), std::size_t{messages});
    for (std::int32_t i = 0; i < messages; ++i)
        ASSERT_EQ(blocks[static_cast<std::size_t>(i)], i + 2);
}

} // namespace
