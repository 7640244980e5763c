// The program itself, started as a user starts it: what it says and how it
// ends when it cannot show a window, or when it is already running.

#include "platform/ui/single_instance.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const QString program = QStringLiteral(FALVOR_BINARY_DIR "/bin/falvor");
constexpr int startMs = 30'000;

// Runs in the test's environment except for the variables given (an empty
// value removes one).
class Start {
public:
    explicit Start(const std::map<QString, QString>& variables)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.start(program, {});
        process.waitForStarted(startMs);
    }
    ~Start()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(startMs);
        }
    }

    QProcess process;
};

QString instanceKey(const std::string& home)
{
    return QFile::decodeName(QByteArray::fromStdString(std::filesystem::weakly_canonical(home).string()));
}

bool runsOn(const std::string& home)
{
    const QDeadlineTimer deadline{startMs};
    while (!deadline.hasExpired()) {
        if (platform::SingleInstance::notifyRunning("Falvor", platform::SingleInstance::Request::Raise,
                                                    instanceKey(home)))
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(ProgramStart, NoDisplayOrOneThatCannotBeOpenedSaysSoInOneLine)
{
    qtApp();
    testing_support::TempDir home;
    for (const QString& display : {QString{}, QStringLiteral(":4093")}) {
        SCOPED_TRACE(display.toStdString());
        Start start{{{"DISPLAY", display},
                     {"WAYLAND_DISPLAY", {}},
                     {"QT_QPA_PLATFORM", {}},
                     {"FALVOR_HOME", QString::fromStdString(home.path())}}};
        ASSERT_TRUE(start.process.waitForFinished(startMs));
        EXPECT_EQ(start.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.process.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(start.process.readAllStandardError());
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith("falvor: ")) << said.toStdString();
        EXPECT_TRUE(said.contains("start it from a graphical session")) << said.toStdString();
    }
}

TEST(ProgramStart, ASecondStartHandsOverOnlyOnTheSameFiles)
{
    qtApp();
    testing_support::TempDir home, otherHome;
    Start first{{{"FALVOR_HOME", QString::fromStdString(home.path())}}};
    ASSERT_TRUE(runsOn(home.path()));

    Start second{{{"FALVOR_HOME", QString::fromStdString(home.path() + "/.")}}};
    ASSERT_TRUE(second.process.waitForFinished(startMs));
    EXPECT_EQ(second.process.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second.process.readAllStandardOutput());
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("already running")) << said.toStdString();
    EXPECT_TRUE(said.contains(instanceKey(home.path()))) << said.toStdString();

    Start beside{{{"FALVOR_HOME", QString::fromStdString(otherHome.path())}}};
    EXPECT_TRUE(runsOn(otherHome.path()));
    EXPECT_EQ(beside.process.state(), QProcess::Running);
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

} // namespace
