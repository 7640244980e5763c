// Export and Print of the read window: the file the user names, added to or
// replaced, and the printout through the application's printer.

#include "tests/shell/reader_fixture.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>

namespace frame_testing {
namespace {

using platform::ScriptedDialogs;

const std::string rule(72, '-');

class ExportPrintTest : public ReadWindowTest {
protected:
    ReadWindow& reader()
    {
        ReadWindow* window = openFromList(techTalk);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void run(int command)
    {
        frame->commands().dispatch(command);
        settle();
    }
    const ScriptedDialogs::Shown& lastShown() const { return dialogs.shown().back(); }
};

TEST_F(ExportPrintTest, AppendedExportsFollowEachOtherAfterAnEmptyLine)
{
    frame->configuration().settings.appendExport = true;
    reader();
    const std::string path = home.file("saved.txt");
    for (int round = 0; round < 2; ++round) {
        dialogs.answerFile(QString::fromStdString(path));
        dialogs.answer(platform::Answer::Ok);
        run(command::Export);
        EXPECT_EQ(lastShown().caption, "Export Status");
        EXPECT_EQ(lastShown().text, QString::fromStdString("Message successfully appended to " + path));
    }
    EXPECT_TRUE(dialogs.allAnswered());
    const std::string saved = testing_support::readFile(path);
    const std::string once = saved.substr(0, saved.size() / 2 - 1);
    EXPECT_EQ(saved, once + "\r\n" + once);
    EXPECT_EQ(once.rfind(rule + "\r\nDate: ", 0), 0u);
    EXPECT_NE(once.find("\r\n" + rule + "\r\n"), std::string::npos);
}

TEST_F(ExportPrintTest, ExportThatCannotBeWrittenIsReportedNotConfirmed)
{
    reader();
    dialogs.answerFile(QString::fromStdString(home.file("missing folder/saved.txt")));
    dialogs.answer(platform::Answer::Ok);
    run(command::Export);
    EXPECT_EQ(lastShown().caption, "Error");
    EXPECT_TRUE(lastShown().text.contains("missing folder/saved.txt"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ExportPrintTest, PrintWritesTheHeaderBlockAndTextToThePrinter)
{
    ReadWindow& window = reader();
    const std::string pdf = home.file("message.pdf");
    frame->printer().setOutputFormat(QPrinter::PdfFormat);
    frame->printer().setOutputFileName(QString::fromStdString(pdf));
    dialogs.answerPrint(true);
    run(command::Print);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(testing_support::readFile(pdf).rfind("%PDF", 0), 0u);
    const QString printed = platform::findControl<QPlainTextEdit>(&window, ReadWindow::printBufferId)->toPlainText();
    EXPECT_TRUE(printed.startsWith(QString::fromStdString(rule + "\nDate: ")));
    EXPECT_TRUE(printed.contains(QRegularExpression{"Msg # \\d+\\n"}));
}

TEST_F(ExportPrintTest, PrinterThatCannotStartIsReported)
{
    reader();
    frame->printer().setOutputFormat(QPrinter::PdfFormat);
    frame->printer().setOutputFileName(QString::fromStdString(home.file("missing folder/message.pdf")));
    dialogs.answerPrint(true);
    dialogs.answer(platform::Answer::Ok);
    run(command::Print);
    EXPECT_EQ(lastShown().caption, "Print Error");
    EXPECT_TRUE(lastShown().text.startsWith("'Message' not printed. "));
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
} // namespace frame_testing
