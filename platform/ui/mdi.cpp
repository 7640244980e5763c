#include "platform/ui/mdi.h"

#include "platform/ui/message_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>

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

void cascadeMdiChildren(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    }
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = area.activeSubWindow();
    const QSize room = area.viewport()->size();
    const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) +
                     windows.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.front());
    QSize smallest{0, 0};
    for (QMdiSubWindow* sub : windows)
        smallest = smallest.expandedTo(sub->minimumSizeHint().expandedTo(sub->minimumSize()));
    // As many steps as leave the largest minimum room; more windows start
    // again at the top left.
    const int fitting = std::max(1, std::min((room.width() - smallest.width()) / step,
                                             (room.height() - smallest.height()) / step) + 1);
    const int run = std::min<int>(fitting, static_cast<int>(windows.size()));
    const QSize size = QSize{room.width() - (run - 1) * step, room.height() - (run - 1) * step}.expandedTo(smallest);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int offset = (i % run) * step;
        sub->setGeometry(QRect{QPoint{offset, offset}, size});
        sub->raise();
    }
    if (active != nullptr)
        area.setActiveSubWindow(active);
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
