#include "platform/ui/message_window.h"
#include "platform/ui/window_messages.h"
#include "qt_app.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class Receiver : public QWidget, public MessageWindow {
public:
    explicit Receiver(std::vector<std::string>& log) : log_{log} {}

protected:
    MessageResult windowMessage(MessageId message, WParam wParam, LParam) override
    {
        log_.push_back(std::to_string(message) + "/" + std::to_string(wParam));
        if (message == WM_INDEXACTIVE) // a receiver that posts in turn
            postMessage(handle(), WM_REPLYSTORED, wParam + 1, 0);
        return message == WM_COMMANDHINT ? 42 : 0;
    }

private:
    std::vector<std::string>& log_;
};

class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        installQtPostScheduler();
    }
    void TearDown() override { setPostScheduler({}); }
};

TEST_F(MessageWindowTest, PrivateMessagesKeepTheirValues)
{
    EXPECT_EQ(WM_SHOWMESSAGE, 0x370u);
    EXPECT_EQ(WM_CONFCHANGED, 0x371u);
    EXPECT_EQ(WM_TOOLBARLAYOUT, 0x478u);
    EXPECT_EQ(WM_STATUSHELP, 1224u);
    EXPECT_EQ(WM_INDEXACTIVE, 1801u);
    EXPECT_EQ(WM_REPLYSTORED, 1802u);
    EXPECT_EQ(WM_WRITEACTIVE, 1803u);
    EXPECT_EQ(WM_ANSIACTIVE, 1804u);
    EXPECT_EQ(WM_COMMANDHINT, 9999u);
}

TEST_F(MessageWindowTest, SentRunsAtOncePostedWaitsForTheQtQueueInOrder)
{
    std::vector<std::string> log;
    Receiver window{log};
    ASSERT_NE(window.handle(), WindowHandle::None);
    EXPECT_EQ(handleOf(&window), window.handle());

    EXPECT_TRUE(postMessage(window.handle(), WM_CONFCHANGED, 1, 0));
    // Something already in the Qt queue comes before later posts.
    QMetaObject::invokeMethod(&window, [&] { log.push_back("queued"); }, Qt::QueuedConnection);
    EXPECT_TRUE(postMessage(window.handle(), WM_INDEXACTIVE, 2, 0));
    EXPECT_EQ(sendMessage(window.handle(), WM_COMMANDHINT, 3, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"9999/3"}));

    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the post made while delivering
    EXPECT_EQ(log, (std::vector<std::string>{"9999/3", "881/1", "queued", "1801/2", "1802/3"}));
}

TEST_F(MessageWindowTest, ClosedWindowGetsNothingMore)
{
    std::vector<std::string> log;
    auto window = std::make_unique<Receiver>(log);
    const WindowHandle handle = window->handle();
    EXPECT_TRUE(postMessage(handle, WM_SHOWMESSAGE, 7, 0));
    window.reset();

    EXPECT_FALSE(isWindow(handle));
    EXPECT_FALSE(postMessage(handle, WM_SHOWMESSAGE, 8, 0));
    EXPECT_EQ(sendMessage(handle, WM_SHOWMESSAGE, 9, 0), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(handleOf(nullptr), WindowHandle::None);
}

} // namespace
