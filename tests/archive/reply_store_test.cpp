#include "tests/archive/reply_store_fixtures.h"
#include "tests/support/temp_home.h"

#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using falvor::ReplyStore;
using reply_store_testing::Listed;
using reply_store_testing::listByIndex;
using reply_store_testing::makeReply;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

std::string padded(std::string text, std::size_t width = falvor::blockSize)
{
    text.resize(width, ' ');
    return text;
}

std::string bytesOf(const falvor::ReplyMessage& message)
{
    return std::string{message.header.bytes().begin(), message.header.bytes().end()} + message.textBlocks;
}

std::vector<std::int32_t> indexBlocks(const std::string& path)
{
    std::vector<std::int32_t> blocks;
    for (const auto& record : falvor::readIndexFile(path).value_or(std::vector<falvor::MessageIndexEntry>{}))
        blocks.push_back(record.block);
    return blocks;
}

std::string record(std::int32_t block)
{
    const auto bytes = falvor::MessageIndexEntry{block}.encode();
    return {bytes.begin(), bytes.end()};
}

class ReplyStoreTest : public testing::Test {
protected:
    TempDir dir;
    ReplyStore store{dir.path(), "MYBBS"};

    // Three replies of 2, 3 and 2 blocks, at blocks 2, 4 and 7.
    void storeThree()
    {
        ASSERT_TRUE(store.append({makeReply("first", 0)}));
        ASSERT_TRUE(store.append({makeReply("second", 1, 2)}));
        ASSERT_TRUE(store.append({makeReply("third", 2)}));
        ASSERT_EQ(store.replyCount(), 3);
    }
};

TEST_F(ReplyStoreTest, AppendsAfterTheFirstBlockAndIndexesEachMessage)
{
    storeThree();
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(platform::fileExists(store.messagePath()));
    EXPECT_EQ(readFile(store.temporaryPath()), padded("MYBBS") + bytesOf(makeReply("first", 0))
                                                    + bytesOf(makeReply("second", 1, 2)) + bytesOf(makeReply("third", 2)));
    EXPECT_EQ(indexBlocks(store.indexPath()), (std::vector<std::int32_t>{2, 4, 7}));
    EXPECT_EQ(readFile(store.indexPath()).substr(4, 1), "\x20");
}

TEST_F(ReplyStoreTest, ClosingDropsDeletedRepliesAndKeepsLogicalNumbers)
{
    storeThree();
    ASSERT_TRUE(store.setDeleted(4, true));
    ASSERT_TRUE(store.close());

    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.replyCount(), 2);
    EXPECT_FALSE(platform::fileExists(store.temporaryPath()));
    EXPECT_FALSE(platform::fileExists(store.messagePath() + ".new"));
    EXPECT_EQ(readFile(store.messagePath()), padded("MYBBS") + bytesOf(makeReply("first", 0)) + bytesOf(makeReply("third", 2)));

    ReplyStore reopened{dir.path(), "MYBBS"};
    EXPECT_EQ(reopened.rebuildIndex(), 2);
    EXPECT_EQ(indexBlocks(reopened.indexPath()), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(listByIndex(reopened.temporaryPath(), reopened.indexPath()),
              (std::vector<Listed>{{"first", 0}, {"third", 2}}));
}

TEST_F(ReplyStoreTest, ControlMessageAsFirstItemCreatesStoreAndIndex)
{
    writeFile(store.indexPath(), "left over from another packet");
    ASSERT_TRUE(store.storeControlMessage("ADD", 7, "JOHN DOE", {2001, 3, 5, 9, 7}));

    EXPECT_EQ(store.replyCount(), 1);
    EXPECT_EQ(indexBlocks(store.indexPath()), std::vector<std::int32_t>{2});
    const std::string header = std::string{"+"} + padded("7", 7) + "03-05-0109:07" + padded("TOMCAT", 25)
        + padded("JOHN DOE", 25) + padded("ADD", 25) + padded("", 12) + padded("", 8) + padded("2", 6) + "\xE1"
        + std::string{"\x07\x00", 2} + std::string{"\x00\x00", 2} + " ";
    const std::string text = padded("TOMCAT control message = ADD\xE3");
    EXPECT_EQ(readFile(store.temporaryPath()), padded("MYBBS") + header + text);

    ASSERT_TRUE(store.storeControlMessage("DROP", 12, "JOHN DOE", {2001, 3, 5, 9, 8}));
    const auto second = falvor::MessageFile::open(store.temporaryPath())->readMessage(4);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->header.subject(), "DROP");
    EXPECT_EQ(second->header.conference(), 12);
    EXPECT_EQ(second->header.logicalNumber(), 1);
    EXPECT_EQ(second->text, padded("TOMCAT control message = DROP\xE3"));
    EXPECT_EQ(indexBlocks(store.indexPath()), (std::vector<std::int32_t>{2, 4}));
}

TEST_F(ReplyStoreTest, ClosingAnEmptyStore)
{
    EXPECT_TRUE(store.close());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    ASSERT_TRUE(store.open());
    ASSERT_TRUE(store.close());
    EXPECT_EQ(store.replyCount(), 0);
    EXPECT_EQ(readFile(store.messagePath()), padded("MYBBS"));
    EXPECT_FALSE(platform::fileExists(store.temporaryPath()));
}

TEST_F(ReplyStoreTest, DeletedFlagToggledTwiceGivesTheStoreBack)
{
    storeThree();
    const std::string before = readFile(store.temporaryPath());
    ASSERT_TRUE(store.setDeleted(7, true));
    EXPECT_EQ(static_cast<std::uint8_t>(readFile(store.temporaryPath())[6 * 128 + 122]), falvor::deletedReply);
    ASSERT_TRUE(store.setDeleted(7, false));
    EXPECT_EQ(readFile(store.temporaryPath()), before);

    // Only a message's own header may be rewritten.
    for (const std::int64_t block : {-1, 0, 1, 3, 5, 8, 999999}) {
        EXPECT_FALSE(store.setDeleted(block, true)) << block;
    }
    EXPECT_EQ(readFile(store.temporaryPath()), before);
}

TEST_F(ReplyStoreTest, RecoveryLetsTheTemporaryFileReplaceTheMessageFile)
{
    writeFile(store.temporaryPath(), padded("MYBBS") + bytesOf(makeReply("kept", 0)));
    writeFile(store.messagePath(), padded("MYBBS") + bytesOf(makeReply("half compacted", 0)));
    writeFile(store.messagePath() + ".new", padded("MYBBS"));

    ReplyStore::recoverTemporary(dir.path(), "MYBBS");
    EXPECT_FALSE(platform::fileExists(store.temporaryPath()));
    EXPECT_FALSE(platform::fileExists(store.messagePath() + ".new"));
    EXPECT_EQ(readFile(store.messagePath()), padded("MYBBS") + bytesOf(makeReply("kept", 0)));
    EXPECT_EQ(store.rebuildIndex(), 1);
}

TEST_F(ReplyStoreTest, FindsStoreFilesWhateverTheirCase)
{
    // What an archiver may unpack from an imported reply packet.
    writeFile(dir.file("mybbs.msg"), padded("MYBBS") + bytesOf(makeReply("imported", 0)));
    EXPECT_EQ(store.rebuildIndex(), 1);
    EXPECT_FALSE(platform::fileExists(dir.file("mybbs.msg")));
    EXPECT_EQ(listByIndex(store.temporaryPath(), store.indexPath()), (std::vector<Listed>{{"imported", 0}}));

    ASSERT_TRUE(platform::renameFile(store.temporaryPath(), dir.file("mybbs.tmp")));
    ReplyStore::recoverTemporary(dir.path(), "MYBBS");
    EXPECT_TRUE(platform::fileExists(store.messagePath()));
}

// The index is normally the storing order of the file; whatever became of
// it, compaction keeps every active reply that is wholly in the file.
TEST_F(ReplyStoreTest, CompactionSurvivesAMissingOrDamagedIndex)
{
    const std::string record2 = record(2);
    const std::string record4 = record(4);
    const std::string record7 = record(7);
    const struct {
        const char* name;
        std::optional<std::string> index;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"short", record2 + record4},
        {"past the end", record2 + record4 + record(999999)},
        {"into a text block", record2 + record4 + record(3)},
        {"repeated record", record2 + record4 + record7 + record7},
        {"partial record", record2 + record4 + record7.substr(0, 3)},
    };
    const std::string expected = padded("MYBBS") + bytesOf(makeReply("first", 0)) + bytesOf(makeReply("second", 1, 2))
        + bytesOf(makeReply("third", 2));
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        ReplyStore damaged{dir.path(), "MYBBS"};
        ASSERT_TRUE(damaged.append({makeReply("first", 0), makeReply("second", 1, 2), makeReply("third", 2)}));
        if (damage.index)
            writeFile(damaged.indexPath(), *damage.index);
        else
            std::filesystem::remove(damaged.indexPath());
        ASSERT_TRUE(damaged.close());
        EXPECT_EQ(damaged.replyCount(), 3);
        EXPECT_EQ(readFile(damaged.messagePath()), expected);
    }
}

TEST_F(ReplyStoreTest, NeverReadsOrWritesPastTheEndOfTheStore)
{
    // A last header claiming 999999 blocks is cut off like a torn write.
    auto huge = makeReply("huge", 1);
    huge.header.setBlockCount(999999);
    writeFile(store.messagePath(), padded("MYBBS") + bytesOf(makeReply("first", 0)) + bytesOf(huge));
    EXPECT_EQ(store.rebuildIndex(), 1);
    EXPECT_EQ(std::filesystem::file_size(store.temporaryPath()), 3 * 128u);
    EXPECT_EQ(readFile(store.unreadablePath()), bytesOf(huge)) << "what is cut off is kept aside";
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readFile(store.messagePath()), padded("MYBBS") + bytesOf(makeReply("first", 0)));
}

TEST_F(ReplyStoreTest, RefusesMessagesWhoseBlocksDoNotMatchTheirHeader)
{
    auto wrongCount = makeReply("wrong", 0, 2);
    wrongCount.header.setBlockCount(2);
    auto partialBlock = makeReply("partial", 0);
    partialBlock.textBlocks.pop_back();
    for (const auto& message : {wrongCount, partialBlock})
        EXPECT_FALSE(store.append({makeReply("fine", 0), message})) << message.header.subject();
    EXPECT_EQ(store.replyCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ReplyStoreTest, BoardIdentifierCannotLeadOutOfTheWorkDirectory)
{
    const std::string work = dir.file("work");
    ASSERT_TRUE(platform::makeDirectory(work));
    // No store opens under a name that is not plain, however it got there.
    const std::vector<std::string> names{"LIGHT\\HSE", "", ".", "..", std::string{"A\0B", 3}};
    for (const std::string& bbsid : names) {
        writeFile(work + "/" + bbsid + ".MSG", "planted");
        ReplyStore store{work, bbsid};
        EXPECT_FALSE(store.open()) << bbsid;
    }
    ReplyStore outside{work, "../EVIL"};
    EXPECT_FALSE(outside.open());
    EXPECT_FALSE(outside.append({makeReply("nowhere", 0)}));
    writeFile(dir.file("EVIL.TMP"), "not a store");
    ReplyStore::recoverTemporary(work, "../EVIL");
    EXPECT_TRUE(platform::fileExists(dir.file("EVIL.TMP")));
    EXPECT_FALSE(platform::fileExists(dir.file("EVIL.MSG")));
}

// A crash while appending leaves a prefix of the last message. Whatever
// the prefix, the store comes back with every whole message, and the next
// reply lands where the torn one began.
TEST_F(ReplyStoreTest, TornLastMessageIsCutAtEveryByte)
{
    ASSERT_TRUE(store.append({makeReply("first", 0), makeReply("torn", 1, 2)}));
    ASSERT_TRUE(store.close());
    const std::string whole = readFile(store.messagePath());
    const std::size_t lastStart = 3 * 128;
    ASSERT_EQ(whole.size(), lastStart + 3 * 128);

    const std::string expected = whole.substr(0, lastStart) + bytesOf(makeReply("next", 1));
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::filesystem::remove(store.temporaryPath());
        writeFile(store.messagePath(), whole.substr(0, cut));

        ReplyStore crashed{dir.path(), "MYBBS"};
        ASSERT_EQ(crashed.rebuildIndex(), 1);
        ASSERT_TRUE(crashed.append({makeReply("next", 1)}));
        ASSERT_EQ(readFile(crashed.temporaryPath()), expected);
        ASSERT_EQ(indexBlocks(crashed.indexPath()), (std::vector<std::int32_t>{2, 4}));
    }
}

} // namespace
