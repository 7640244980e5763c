#include "platform/ui/command_dispatcher.h"

#include "platform/ui/command_target.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace platform {

CommandDispatcher::CommandDispatcher(QWidget* frame)
    : QObject{frame}
    , frame_{frame}
{
}

QAction* CommandDispatcher::action(int command)
{
    auto found = actions_.find(command);
    if (found != actions_.end())
        return found->second;
    auto* created = new QAction{this};
    created->setData(command);
    // Menu items show text only; a face belongs on the toolbar.
    created->setIconVisibleInMenu(false);
    connect(created, &QAction::triggered, this, [this, command] { dispatch(command); });
    connect(created, &QAction::hovered, this, [this, command] { emit commandHovered(command); });
    actions_.emplace(command, created);
    return created;
}

void CommandDispatcher::setEnabled(int command, bool enabled)
{
    action(command)->setEnabled(enabled);
}

void CommandDispatcher::setEnabled(CommandRange range, bool enabled)
{
    for (int command = range.first; command <= range.last; ++command)
        setEnabled(command, enabled);
}

bool CommandDispatcher::isEnabled(int command) const
{
    auto found = actions_.find(command);
    return found == actions_.end() || found->second->isEnabled();
}

QWidget* CommandDispatcher::startOfRoute() const
{
    // The focus of the frame's own window: while a menu or a dialog is up
    // the command still starts where the user was working.
    QWidget* focus = frame_->window()->focusWidget();
    if (focus == nullptr || (focus != frame_ && !frame_->isAncestorOf(focus)))
        return frame_;
    return focus;
}

bool CommandDispatcher::isRefused(int command) const
{
    // A greyed menu item holds its command back from every source, as
    // accelerator translation always did; a command that no menu offers
    // (Alt+A "Paste" in the reply editor shares 585 with Page Up) goes
    // through whatever the toolbar shows.
    auto found = actions_.find(command);
    if (found == actions_.end() || found->second->isEnabled())
        return false;
    const QList<QObject*> users = found->second->associatedObjects();
    return std::any_of(users.begin(), users.end(), [](QObject* user) { return qobject_cast<QMenu*>(user); });
}

bool CommandDispatcher::dispatch(int command)
{
    if (isRefused(command))
        return false;
    bool handled = false;
    // A handler may close its window: nothing of a widget is touched after
    // it has answered.
    for (QWidget* widget = startOfRoute(); widget != nullptr;) {
        auto* target = dynamic_cast<CommandTarget*>(widget);
        if (target != nullptr && target->handleCommand(command)) {
            handled = true;
            break;
        }
        if (widget == frame_)
            break;
        widget = widget->parentWidget();
    }
    emit commandDispatched(command, handled);
    return handled;
}

} // namespace platform
