#pragma once

// A window that receives platform messages. Mix it into a QWidget class:
// the object registers itself on construction, gets a WindowHandle others
// can send or post to, and answers in windowMessage().

#include "platform/base/messages.h"

class QWidget;

namespace platform {

class MessageWindow {
public:
    MessageWindow();
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    WindowHandle handle() const { return handle_; }

protected:
    // Not pure: a message that arrives while the derived part is already
    // destroyed lands here and is answered with 0.
    virtual MessageResult windowMessage(MessageId message, WParam wParam, LParam lParam);

private:
    WindowHandle handle_;
};

// The handle of a widget that is a MessageWindow, else WindowHandle::None.
WindowHandle handleOf(const QWidget* widget);

// Hands every posted message to the Qt event queue, so posted messages are
// delivered by the running event loop after what is already queued, in
// posting order, while sent messages run at once. Call once after the
// QApplication exists.
void installQtPostScheduler();

} // namespace platform
