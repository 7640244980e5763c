#include "platform/base/locations.h"
#include "platform/ui/mdi.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/window_class.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"
#include "tools/toolbox/tools_window.h"
#include "vamctl/vamctl.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::TempDir;
using testing_support::TempHome;

namespace {

platform::MessageResult send(QWidget* window, platform::MessageId message, platform::WParam wParam = 0)
{
    return platform::sendMessage(platform::handleOf(window), message, wParam, 0);
}

class ToolsWindowTest : public ::testing::Test {
protected:
    ToolsWindowTest() { qtApp(); }
    TempHome home;
};

TEST_F(ToolsWindowTest, PaletteHoldsTheActionsAndTheWindowFitsIt)
{
    toolbox::ToolsWindow window{falvor::Settings::defaults(), home.path()};
    EXPECT_EQ(platform::windowClassName(&window), "OrvTools");
    QWidget* palette = window.palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(platform::windowClassName(palette), vamctl::toolboxClass);
    EXPECT_EQ(send(palette, vamctl::VT_GETCOUNT), 6);
    EXPECT_EQ(send(palette, vamctl::VT_GETID, 5), 6);
    EXPECT_EQ(palette->size(), QSize(76, 52)); // three columns, two rows, margins 2
    EXPECT_EQ(window.size(), palette->size());
}

TEST_F(ToolsWindowTest, ClickingCloseToolsClosesTheWindow)
{
    toolbox::ToolsWindow window{falvor::Settings::defaults(), home.path()};
    window.show();
    QWidget* palette = window.palette();
    palette->grab(); // lays the buttons out
    QTest::mouseClick(palette, Qt::LeftButton, {}, {2 + 2 * 24 + 10, 2 + 24 + 10});
    platform::dispatchPostedMessages();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ToolsWindowTest, MissingTagLinesAreReported)
{
    falvor::Settings settings = falvor::Settings::defaults();
    settings.orvDir = home.path();
    toolbox::ToolsWindow window{settings, home.path()};
    platform::ScriptedDialogs dialogs;
    dialogs.answer(platform::Answer::Ok);
    QTest::keyClick(&window, Qt::Key_4);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Falvor Tools");
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromStdString(home.file("Taglines.Orv")) + " does not exist.");
}

// The program itself, in a runtime directory of its own so that no other
// palette is disturbed.
class ToolboxProgram : public ::testing::Test {
protected:
    ToolboxProgram()
    {
        qtApp();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path()));
    }

    void start(QProcess& process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FALVOR_HOME", QString::fromStdString(home.path()));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(FALVOR_BINARY_DIR "/bin/Toolbox.Exe"), {});
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    static bool waitUntilRunning()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (platform::SingleInstance::notifyRunning("OrvTools", platform::SingleInstance::Request::Raise))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    TempHome home;
    TempDir runtime;
};

TEST_F(ToolboxProgram, SecondStartEndsAndCloseRequestEndsTheFirst)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(waitUntilRunning());

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    EXPECT_TRUE(platform::SingleInstance::notifyRunning("OrvTools", platform::SingleInstance::Request::Close));
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
