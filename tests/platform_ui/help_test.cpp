#include "platform/ui/help_viewer.h"
#include "platform/ui/scripted_dialogs.h"
#include "qt_app.h"
#include "tests/support/temp_home.h"

#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const char* const helpText = R"(<html><body>
<h1><a name="index"></a>Contents</h1>
<h2><a name="using-help"></a>Using help</h2>
<h2><a name="context-10"></a>Keyboard</h2>
<h2><a name="context-20"></a>Reading</h2>
</body></html>)";

TEST(HelpViewer, CommandsAndContextsOpenTheirSections)
{
    qtApp();
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("Falvor.hlp"), helpText); // any case will do
    HelpViewer help{QString::fromStdString(dir.path())};

    struct Case {
        int command;
        const char* anchor;
    };
    for (const Case c : {Case{901, "index"}, Case{902, "context-10"}, Case{905, "using-help"}}) {
        EXPECT_TRUE(help.handleHelpCommand(c.command));
        ASSERT_NE(help.window(), nullptr);
        EXPECT_EQ(help.window()->source().fragment(), c.anchor);
        EXPECT_TRUE(help.window()->isVisible());
    }
    QTextBrowser* window = help.window();
    EXPECT_TRUE(help.showContext(20));
    EXPECT_EQ(help.window(), window); // one window for every request
    EXPECT_EQ(window->source().fragment(), "context-20");
    EXPECT_TRUE(window->toPlainText().contains("Reading"));
    EXPECT_FALSE(help.handleHelpCommand(550));
}

TEST(HelpViewer, MissingHelpFileIsReported)
{
    qtApp();
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Ok);
    testing_support::TempDir dir;
    HelpViewer help{QString::fromStdString(dir.path())};
    EXPECT_FALSE(help.showIndex());
    EXPECT_EQ(help.window(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Help");
    EXPECT_TRUE(dialogs.shown()[0].text.contains("FALVOR.HLP"));
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
