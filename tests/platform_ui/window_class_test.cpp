#include "platform/ui/mdi.h"
#include "platform/ui/window_class.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// A class window that answers one message with its first word.
class Probe : public ClassWindow {
public:
    using ClassWindow::ClassWindow;

protected:
    MessageResult windowMessage(MessageId message, WParam, LParam) override { return message == 1 ? word(0) : -1; }
};

WindowClass probeClass(const char* name, int extraBytes)
{
    return {name, CS_DBLCLKS, extraBytes, [](const CreateParams& p) -> QWidget* { return new Probe{p}; }};
}

TEST(WindowClass, RegisteredOnceAndFoundWithoutRegardToCase)
{
    EXPECT_TRUE(registerWindowClass(probeClass("probeOnce", 2)));
    EXPECT_FALSE(registerWindowClass(probeClass("PROBEONCE", 4)));
    EXPECT_FALSE(registerWindowClass({"noFactory", 0, 0, {}}));
    EXPECT_TRUE(isWindowClassRegistered("ProbeOnce"));
    EXPECT_EQ(windowClassStyle("probeonce"), CS_DBLCLKS);
    EXPECT_EQ(windowClassStyle("unknown"), 0u);
    EXPECT_EQ(createWindow("unknown", {}), nullptr);
}

TEST(WindowClass, WindowKeepsClassStyleIdAndWords)
{
    qtApp();
    registerWindowClass(probeClass("probeWords", 6));
    QWidget parent;
    CreateParams params;
    params.style = WS_CHILD | WS_VISIBLE | 0x0042;
    params.parent = &parent;
    params.id = 104;
    params.geometry = {3, 4, 50, 20};
    params.text = "Meter";
    std::unique_ptr<QWidget> created{createWindow("PROBEWORDS", params)};
    auto* window = dynamic_cast<ClassWindow*>(created.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->className(), "probeWords");
    EXPECT_EQ(windowClassName(window), "probeWords");
    EXPECT_EQ(window->style(), WS_CHILD | WS_VISIBLE | 0x0042u);
    EXPECT_EQ(window->controlId(), 104);
    EXPECT_EQ(window->geometry(), QRect(3, 4, 50, 20));
    EXPECT_EQ(window->windowTitle(), "Meter");
    EXPECT_FALSE(window->isHidden()); // WS_VISIBLE

    EXPECT_EQ(window->setWord(0, 0x1234), 0);
    EXPECT_EQ(window->setWord(0, 7), 0x1234);
    window->setWord(4, 0xBEEF);
    EXPECT_EQ(window->word(4), 0xBEEF);
    EXPECT_EQ(window->setWord(5, 1), 0); // would run past the six bytes
    EXPECT_EQ(window->word(5), 0);
    EXPECT_EQ(window->word(-2), 0);
    EXPECT_EQ(sendMessage(window->handle(), 1, 0, 0), 7);

    EXPECT_EQ(classWindowFromHandle(window->handle()), window);
    const WindowHandle handle = window->handle();
    created.reset();
    EXPECT_EQ(classWindowFromHandle(handle), nullptr);
}

} // namespace
