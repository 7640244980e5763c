#include "platform/base/messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Received {
    platform::MessageId message;
    platform::WParam wParam;
    platform::LParam lParam;
    bool operator==(const Received&) const = default;
};

TEST(Messages, SendRunsReceiverAtOnceAndReturnsItsAnswer)
{
    std::vector<Received> got;
    platform::ScopedWindow window{[&](auto m, auto w, auto l) {
        got.push_back({m, w, l});
        return platform::MessageResult{42};
    }};
    EXPECT_EQ(platform::sendMessage(window.handle(), 0x370, 7, -1), 42);
    EXPECT_EQ(got, (std::vector<Received>{{0x370, 7, -1}}));
}

TEST(Messages, UnknownOrClosedHandleGetsNothing)
{
    platform::WindowHandle closed;
    {
        platform::ScopedWindow window{[](auto, auto, auto) { return platform::MessageResult{1}; }};
        closed = window.handle();
        EXPECT_TRUE(platform::isWindow(closed));
    }
    EXPECT_FALSE(platform::isWindow(closed));
    EXPECT_EQ(platform::sendMessage(closed, 1, 0, 0), 0);
    EXPECT_EQ(platform::sendMessage(platform::WindowHandle::None, 1, 0, 0), 0);
    EXPECT_FALSE(platform::postMessage(closed, 1, 0, 0));
}

TEST(Messages, PostedMessagesArriveLaterInPostingOrder)
{
    std::vector<platform::MessageId> got;
    platform::ScopedWindow window{[&](auto m, auto, auto) {
        got.push_back(m);
        if (m == 1) // a receiver may post while a posted message is delivered
            platform::postMessage(platform::fromRaw(0), 99, 0, 0);
        return platform::MessageResult{0};
    }};
    ASSERT_TRUE(platform::postMessage(window.handle(), 1, 0, 0));
    ASSERT_TRUE(platform::postMessage(window.handle(), 2, 0, 0));
    platform::sendMessage(window.handle(), 3, 0, 0);
    EXPECT_EQ(got, (std::vector<platform::MessageId>{3}));
    EXPECT_EQ(platform::dispatchPostedMessages(), 2);
    EXPECT_EQ(got, (std::vector<platform::MessageId>{3, 1, 2}));
}

TEST(Messages, PostedMessageToWindowClosedBeforeDeliveryIsDropped)
{
    int calls = 0;
    auto window = std::make_unique<platform::ScopedWindow>([&](auto, auto, auto) {
        ++calls;
        return platform::MessageResult{0};
    });
    ASSERT_TRUE(platform::postMessage(window->handle(), 1, 0, 0));
    window.reset();
    platform::dispatchPostedMessages();
    EXPECT_EQ(calls, 0);
}

TEST(Messages, InstalledSchedulerReceivesEveryDelivery)
{
    std::vector<platform::PostedDelivery> scheduled;
    platform::setPostScheduler([&](platform::PostedDelivery d) { scheduled.push_back(std::move(d)); });
    int calls = 0;
    platform::ScopedWindow window{[&](auto, auto, auto) { return platform::MessageResult{++calls}; }};
    platform::postMessage(window.handle(), 5, 0, 0);
    platform::setPostScheduler({});
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(calls, 0);
    scheduled.front()();
    EXPECT_EQ(calls, 1);
}

} // namespace
