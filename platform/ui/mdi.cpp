#include "platform/ui/mdi.h"

#include "platform/ui/message_window.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* classProperty = "windowClass";

// Lives as a child of the watched window: connects to each sub-window the
// window is put into and reports the moments it becomes active.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* child, std::function<void()> activated)
        : QObject{child}
        , child_{child}
        , activated_{std::move(activated)}
    {
        child->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == child_ && event->type() == QEvent::ParentChange)
            follow();
        return false;
    }

private:
    void follow()
    {
        auto* subWindow = qobject_cast<QMdiSubWindow*>(child_->parentWidget());
        if (subWindow == nullptr)
            return;
        connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
                [this, subWindow](Qt::WindowStates before, Qt::WindowStates now) {
                    if (child_->parentWidget() == subWindow && !before.testFlag(Qt::WindowActive)
                        && now.testFlag(Qt::WindowActive))
                        activated_();
                });
    }

    QWidget* child_;
    std::function<void()> activated_;
};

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

void followMdiActivation(QWidget* child, std::function<void()> activated)
{
    new ActivationWatch{child, std::move(activated)};
}

void activateMdiChild(QWidget* child)
{
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
        subWindow->show();
        if (QMdiArea* area = subWindow->mdiArea())
            area->setActiveSubWindow(subWindow);
    }
    child->setFocus();
}

QWidget* mdiFrame(QWidget* child)
{
    auto* subWindow = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    return subWindow != nullptr ? subWindow : child;
}

void placeMdiChild(QWidget* child, const QRect& geometry)
{
    mdiFrame(child)->setGeometry(geometry);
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
