#include "platform/ui/single_instance.h"
#include "qt_app.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

namespace {

// A class name of its own so a running program or a parallel test is
// never disturbed.
QString testClass()
{
    return QStringLiteral("FalvorTest%1").arg(QCoreApplication::applicationPid());
}

TEST(SingleInstance, SecondInstanceRaisesTheFirstAndSteps)
{
    qtApp();
    EXPECT_TRUE(SingleInstance::serverName("Falvor").contains(QStringLiteral("Falvor-%1").arg(::getuid())));

    SingleInstance first{testClass()};
    QSignalSpy raised{&first, &SingleInstance::raiseRequested};
    ASSERT_TRUE(first.claim());

    SingleInstance second{testClass()};
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, OneInstancePerDataSet)
{
    qtApp();
    const QString deep = "/" + QString(300, 'd'); // longer than any socket path may be
    SingleInstance home{testClass(), "/home/user/.config/falvor"};
    SingleInstance other{testClass(), deep};
    ASSERT_TRUE(home.claim());
    EXPECT_TRUE(other.claim()) << "other files: runs beside the first";
    EXPECT_LT(SingleInstance::serverName(testClass(), deep).size(), 100);

    SingleInstance again{testClass(), deep};
    EXPECT_FALSE(again.claim());
    SingleInstance noDataSet{testClass()};
    EXPECT_TRUE(noDataSet.claim());
}

TEST(SingleInstance, RequestsReachTheRunningInstance)
{
    qtApp();
    const QString toolbox = testClass() + "Tools";
    EXPECT_FALSE(SingleInstance::notifyRunning(toolbox, SingleInstance::Request::Close));

    SingleInstance running{toolbox};
    ASSERT_TRUE(running.claim());
    struct Case {
        SingleInstance::Request request;
        void (SingleInstance::*signal)();
    };
    for (const Case c : {Case{SingleInstance::Request::Close, &SingleInstance::closeRequested},
                         Case{SingleInstance::Request::Hide, &SingleInstance::hideRequested},
                         Case{SingleInstance::Request::Show, &SingleInstance::showRequested}}) {
        QSignalSpy heard{&running, c.signal};
        EXPECT_TRUE(SingleInstance::notifyRunning(toolbox, c.request));
        EXPECT_TRUE(heard.wait(2000));
    }
}

TEST(SingleInstance, ClaimAfterTheFirstEndedSucceeds)
{
    qtApp();
    {
        SingleInstance first{testClass()};
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next{testClass()};
    EXPECT_TRUE(next.claim());
}

} // namespace
