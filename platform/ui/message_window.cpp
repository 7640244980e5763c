#include "platform/ui/message_window.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace platform {

MessageWindow::MessageWindow()
    : handle_{registerWindow([this](MessageId message, WParam wParam, LParam lParam) {
          return windowMessage(message, wParam, lParam);
      })}
{
}

MessageWindow::~MessageWindow()
{
    unregisterWindow(handle_);
}

MessageResult MessageWindow::windowMessage(MessageId, WParam, LParam)
{
    return 0;
}

WindowHandle handleOf(const QWidget* widget)
{
    const auto* window = dynamic_cast<const MessageWindow*>(widget);
    return window ? window->handle() : WindowHandle::None;
}

void installQtPostScheduler()
{
    setPostScheduler([](PostedDelivery delivery) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(delivery), Qt::QueuedConnection);
    });
}

} // namespace platform
