#include "platform/ui/top_level_windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

void closeOtherTopLevelWindows(const QWidget* mainWindow)
{
    // One window's close may close or delete others.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow && window->isVisible())
            windows.append(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            window->close();
    }
}

} // namespace platform
