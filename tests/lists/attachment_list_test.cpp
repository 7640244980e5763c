#include "falvor/lists/attachment_list.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using falvor::Attachment;
using falvor::copyAttachments;
using falvor::parseAttachmentLine;
using falvor::readAttachmentList;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(AttachmentLine, FieldsSplitAtRunsOfCommas)
{
    struct Case {
        std::string_view line;
        std::int16_t number;
        std::int32_t size;
        std::string_view stored;
        std::string_view shown;
    };
    const Case cases[] = {
        {"1,2048,ATT00001.DAT,README.TXT", 1, 2048, "ATT00001.DAT", "README.TXT"},
        {",, 7 ,,, 123456 ,A.DAT , B.ZIP,extra", 7, 123456, "A.DAT", "B.ZIP"},
        {"x,y,A.DAT,B.ZIP", 0, 0, "A.DAT", "B.ZIP"}, // numbers that are not numbers read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto attachment = parseAttachmentLine(c.line);
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->number, c.number);
        EXPECT_EQ(attachment->size, c.size);
        EXPECT_EQ(attachment->storedName, c.stored);
        EXPECT_EQ(attachment->shownName, c.shown);
    }
}

TEST(AttachmentLine, LinesWithoutTwoPlainNamesAreSkipped)
{
    const std::string_view lines[] = {
        "",
        "1,2,A.DAT",
        "1,2,A.DAT,,,",
        "1,2,A.DAT,/etc/passwd",
        "1,2,A.DAT,..",
        "1,2,A.DAT,.",
        "1,2,A.DAT,sub/B.ZIP",
        "1,2,A.DAT,..\\B.ZIP",
        "1,2,A.DAT,B\x01.ZIP",
        "1,2,A.DAT,B\x7F.ZIP",
        "1,2,A.DAT,TOOLONGNAME.ZIP",
        "1,2,../../x,B.ZIP",
    };
    for (const auto line : lines)
        EXPECT_FALSE(parseAttachmentLine(line)) << line;
}

TEST(AttachmentList, ReadsGoodLinesInFileOrder)
{
    TempDir work;
    EXPECT_FALSE(readAttachmentList(work.path())); // no list file, no attachments

    writeFile(work.file("attached.lst"), "");
    const auto empty = readAttachmentList(work.path());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    writeFile(work.file("attached.lst"), "1,10,B.DAT,ZED.TXT\r\n2,20,A.DAT,../evil\r\n3,30,C.DAT,ALPHA.TXT");
    const auto list = readAttachmentList(work.path());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].shownName, "ZED.TXT");
    EXPECT_EQ((*list)[1].shownName, "ALPHA.TXT");
}

struct AttachmentCopy : testing::Test {
    TempDir work;
    TempDir target;
    std::vector<Attachment> attachments{
        {1, 3, "ATT1.DAT", "ONE.TXT"},
        {2, 3, "ATT2.DAT", "TWO.TXT"},
        {3, 5, "ATT3.DAT", "THREE.TXT"},
    };

    AttachmentCopy()
    {
        writeFile(work.file("ATT1.DAT"), "one");
        writeFile(work.file("att2.dat"), "two"); // unpacked in lower case
        writeFile(work.file("ATT3.DAT"), "three");
    }
};

TEST_F(AttachmentCopy, CopiesUnderTheShownNames)
{
    ASSERT_TRUE(copyAttachments(work.path(), {attachments[1]}, target.path()));
    EXPECT_EQ(readFile(target.file("TWO.TXT")), "two");

    TempDir other;
    ASSERT_TRUE(copyAttachments(work.path(), attachments, other.path() + "/")); // one trailing separator dropped
    EXPECT_EQ(readFile(other.file("ONE.TXT")), "one");
    EXPECT_EQ(readFile(other.file("TWO.TXT")), "two");
    EXPECT_EQ(readFile(other.file("THREE.TXT")), "three");
}

TEST_F(AttachmentCopy, AnExistingFileIsKeptAndTheFailureNamesIt)
{
    writeFile(target.file("TWO.TXT"), "mine");
    const auto copied = copyAttachments(work.path(), attachments, target.path());
    ASSERT_FALSE(copied);
    EXPECT_NE(copied.message().find("TWO.TXT"), std::string::npos);
    EXPECT_EQ(readFile(target.file("TWO.TXT")), "mine");
    EXPECT_EQ(readFile(target.file("ONE.TXT")), "one");           // copied before the failure
    EXPECT_FALSE(platform::fileExists(target.file("THREE.TXT"))); // not tried after it
}

TEST_F(AttachmentCopy, SymbolicLinksAreNeverFollowed)
{
    TempDir outside;
    writeFile(outside.file("secret"), "secret");
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), target.file("ONE.TXT").c_str()), 0);
    const auto throughTarget = copyAttachments(work.path(), {attachments[0]}, target.path());
    EXPECT_FALSE(throughTarget);
    EXPECT_NE(throughTarget.message().find("ONE.TXT"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(outside.file("victim")));

    ASSERT_EQ(::unlink(work.file("ATT3.DAT").c_str()), 0);
    ASSERT_EQ(::symlink(outside.file("secret").c_str(), work.file("ATT3.DAT").c_str()), 0);
    const auto throughSource = copyAttachments(work.path(), {attachments[2]}, target.path());
    EXPECT_FALSE(throughSource);
    EXPECT_NE(throughSource.message().find("THREE.TXT"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(target.file("THREE.TXT")));
}

TEST_F(AttachmentCopy, AMissingTargetDirectoryIsADestinationError)
{
    for (const std::string& path : {target.file("none"), std::string{}}) {
        const auto copied = copyAttachments(work.path(), attachments, path);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.message().rfind("There was an error in your destination path.", 0), 0u) << path;
    }
}

} // namespace
