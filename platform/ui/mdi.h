#pragma once

// MDI children in a QMdiArea. Each child carries its window class name
// ("ListConfs", "ReadMsg", ...) so windows can be found by kind, as the
// program finds "the conference list" or "every read window". A child may
// refuse to close by ignoring its QCloseEvent (its close query).

#include "platform/base/messages.h"

#include <QList>
#include <QString>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QRect;
class QWidget;

namespace platform {

void setWindowClassName(QWidget* window, const QString& className);
QString windowClassName(const QWidget* window);

// Puts `child` into the area in a sub-window that is deleted on close, and
// shows it.
QMdiSubWindow* addMdiChild(QMdiArea& area, QWidget* child, const QString& className);

// The child widgets (not their sub-windows) of that class, in the area's
// creation order.
QList<QWidget*> findMdiChildren(const QMdiArea& area, const QString& className);
QWidget* findMdiChild(const QMdiArea& area, const QString& className);

// Calls `activated` each time the sub-window holding `child` becomes the
// area's active one (the MDI activation of a child window), whether the
// child is in its sub-window already or is put into one later.
void followMdiActivation(QWidget* child, std::function<void()> activated);

// Makes the sub-window holding `child` the active one and gives the child
// the focus.
void activateMdiChild(QWidget* child);

// The sub-window holding `child`: what moves, sizes and closes it. The
// child itself outside an area.
QWidget* mdiFrame(QWidget* child);
// Gives the child's frame this geometry in the area's coordinates.
void placeMdiChild(QWidget* child, const QRect& geometry);

// Asks every child to close; answers false when one of them refused (the
// others are closed all the same).
bool closeAllMdiChildren(QMdiArea& area);

// Arranges the visible children one title bar apart, each as large as the
// staggering leaves room for and never below its minimum size, so every
// cascaded window stays usable.
void cascadeMdiChildren(QMdiArea& area);

// Sends a message to every child that is a MessageWindow (WM_FONTCHANGE
// after the reader font changed).
void sendToMdiChildren(const QMdiArea& area, MessageId message, WParam wParam, LParam lParam);

} // namespace platform
