#include "platform/ui/mdi.h"

#include "platform/ui/message_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace platform {
namespace {

constexpr const char* classProperty = "windowClass";

} // namespace

void setWindowClassName(QWidget* window, const QString& className)
{
    window->setProperty(classProperty, className);
}

QString windowClassName(const QWidget* window)
{
    return window->property(classProperty).toString();
}

QMdiSubWindow* addMdiChild(QMdiArea& area, QWidget* child, const QString& className)
{
    setWindowClassName(child, className);
    QMdiSubWindow* sub = area.addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    return sub;
}

QList<QWidget*> findMdiChildren(const QMdiArea& area, const QString& className)
{
    QList<QWidget*> found;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        QWidget* child = sub->widget();
        if (child != nullptr && windowClassName(child) == className)
            found.append(child);
    }
    return found;
}

QWidget* findMdiChild(const QMdiArea& area, const QString& className)
{
    const QList<QWidget*> found = findMdiChildren(area, className);
    return found.isEmpty() ? nullptr : found.front();
}

bool closeAllMdiChildren(QMdiArea& area)
{
    bool allClosed = true;
    // A child's close query may itself close other children.
    QList<QPointer<QMdiSubWindow>> subs;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder))
        subs.append(sub);
    for (const QPointer<QMdiSubWindow>& sub : subs) {
        if (sub && !sub->close())
            allClosed = false;
    }
    return allClosed;
}

void sendToMdiChildren(const QMdiArea& area, MessageId message, WParam wParam, LParam lParam)
{
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        const WindowHandle handle = handleOf(sub->widget());
        if (handle != WindowHandle::None)
            sendMessage(handle, message, wParam, lParam);
    }
}

} // namespace platform
