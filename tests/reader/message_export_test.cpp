/*
 * Checks the text a message becomes when exported or printed, and how that text is written to
 * disk. exportHeaderBlock builds a header framed by dashed rules with CRLF line ends.
 * exportedMessage and printedMessage join that block to the body, each in its own way.
 * appendExportFile and replaceExportFile write the result and report failures through a
 * platform::Status. The header tests share one header from messageHeader and change only the
 * fields each case is about.
 */
#include "falvor/reader/message_export.h"

#include "platform/base/files.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using falvor::ExportFacts;
using falvor::MessageHeader;
using falvor::NumberForm;

// The dashed line that opens and closes the expected header block, matched exactly, CRLF included.
const std::string rule(72, '-');

// Every header test starts from this header: status '-' (shown as Public), number field "42",
// conference 7 and a date shown as 03-05-24. Only the To name comes from the caller, and tests
// change the status or number afterwards.
MessageHeader messageHeader(std::string_view to)
{
    MessageHeader header;
    header.setStatus('-');
    header.setNumberField("42");
    header.setDateTime({2024, 3, 5, 9, 7});
    header.setTo(to);
    header.setFrom("Sysop");
    header.setSubject("Re: Lunch");
    header.setConference(7);
    return header;
}

TEST(MessageExport, HeaderBlockPadsFieldsAndKeepsTheNumberFieldWhole)
{
    const std::string block =
        exportHeaderBlock(messageHeader("Joe User"), {.conferenceName = "GENERAL", .read = true}, NumberForm::Field);
    // Each left half is padded to 39 characters before the right label: "Date: 03-05-24" is 14
    // characters, so 25 spaces follow. In the Field form "42" keeps its trailing blanks before the
    // CRLF.
    EXPECT_EQ(block,
              rule
                  + "\r\n"
                    "Date: 03-05-24                         Msg # 42     \r\n"
                    "  To: Joe User                         Conf: (7) GENERAL\r\n"
                    "From: Sysop                            Stat: Public\r\n"
                    "Subj: Re: Lunch                        Read: Yes\r\n"
                  + rule + "\r\n");
}

// "  To: " plus a 25-character name makes 31 characters, so eight spaces reach column 39 and the
// name is shown whole. Status '*' gives Private, and leaving the read flag out gives No.
TEST(MessageExport, FullWidthToNameAndTrimmedNumberOfAPrivateReply)
{
    MessageHeader reply = messageHeader("Twenty-Five Characters Xy");
    reply.setStatus('*');
    reply.setNumberField("7");
    const std::string block = exportHeaderBlock(reply, {.conferenceName = "GENERAL"}, NumberForm::Trimmed);
    EXPECT_NE(block.find("Msg # 7\r\n"), std::string::npos);
    EXPECT_NE(block.find("  To: Twenty-Five Characters Xy        Conf: (7) GENERAL\r\n"), std::string::npos);
    EXPECT_NE(block.find("Stat: Private\r\n"), std::string::npos);
    EXPECT_NE(block.find("Read: No\r\n"), std::string::npos);
}

TEST(MessageExport, FileFormCutsLongLinesAndDropsTheBlockPadding)
{
    const std::string longLine(300, 'x');
    const std::string text = exportedMessage(messageHeader("All"), {}, "one\r\n" + longLine + "\r\ntwo\r\n   ");
    const std::string block = exportHeaderBlock(messageHeader("All"), {}, NumberForm::Field);
    // Export cuts the 300-character line to 248 and drops the three blanks after the last line
    // end. Its header uses the Field number form.
    EXPECT_EQ(text, block + "one\r\n" + std::string(248, 'x') + "\r\ntwo\r\n");
    // Printing uses the trimmed number form and passes the body through unchanged, trailing blanks
    // included.
    EXPECT_EQ(printedMessage(messageHeader("All"), {}, "one\r\n   "),
              exportHeaderBlock(messageHeader("All"), {}, NumberForm::Trimmed) + "one\r\n   ");
}

TEST(MessageExport, TwoAppendsAreSeparatedByOneEmptyLine)
{
    testing_support::TempDir directory;
    const std::string path = directory.file("saved.txt");
    ASSERT_TRUE(falvor::appendExportFile(path, "first\r\n").ok());
    ASSERT_TRUE(falvor::appendExportFile(path, "second\r\n").ok());
    // A second append to a file that already has text adds one empty CRLF line first. A replace
    // writes only the new text.
    EXPECT_EQ(platform::readFileBytes(path), "first\r\n\r\nsecond\r\n");

    ASSERT_TRUE(falvor::replaceExportFile(path, "only\r\n").ok());
    EXPECT_EQ(platform::readFileBytes(path), "only\r\n");
}

TEST(MessageExport, FilesThatCannotBeWrittenAreReported)
{
    testing_support::TempDir directory;
    const std::string missing = directory.file("no such folder/saved.txt");
    // A missing folder fails at open. /dev/full accepts the open but fails every write. Both
    // failures must name the path in the status message.
    for (const std::string& path : {missing, std::string{"/dev/full"}}) {
        const platform::Status appended = falvor::appendExportFile(path, "text\r\n");
        EXPECT_FALSE(appended.ok()) << path;
        EXPECT_NE(appended.message().find(path), std::string::npos);
    }
}

} // namespace
