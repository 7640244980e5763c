#include "platform/ui/menu_table.h"

#include "platform/ui/command_dispatcher.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace platform {
namespace {

void fillMenu(QMenu& menu, const std::vector<MenuEntry>& entries, CommandDispatcher& commands)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            fillMenu(*menu.addMenu(entry.text), entry.entries, commands);
            break;
        case MenuEntry::Kind::Item: {
            // QMenu draws the text after the tab as the key column; the
            // action gets no QKeySequence, so Qt binds nothing.
            QAction* action = commands.action(entry.command);
            action->setText(entry.text);
            QString tip = menuItemText(entry.text);
            tip.remove(QLatin1Char('&'));
            action->setToolTip(tip);
            menu.addAction(action);
            break;
        }
        }
    }
}

} // namespace

std::vector<QMenu*> buildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& table, CommandDispatcher& commands)
{
    std::vector<QMenu*> popups;
    for (const MenuEntry& entry : table) {
        if (entry.kind == MenuEntry::Kind::Item) {
            QAction* action = commands.action(entry.command);
            action->setText(entry.text);
            bar.addAction(action);
            continue;
        }
        if (entry.kind == MenuEntry::Kind::Separator) {
            bar.addSeparator();
            continue;
        }
        QMenu* menu = bar.addMenu(entry.text);
        fillMenu(*menu, entry.entries, commands);
        popups.push_back(menu);
    }
    return popups;
}

MenuTracker::MenuTracker(QMenuBar& bar)
    : QObject{&bar}
{
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        menu->installEventFilter(this);
        connect(menu, &QMenu::hovered, this, [this](QAction* action) {
            if (action->menu() != nullptr)
                emit popupHighlighted();
            else if (!action->isSeparator())
                emit itemHighlighted(action->data().toInt());
        });
        connect(menu, &QMenu::aboutToShow, this, &MenuTracker::popupHighlighted);
    }
    // Only the bar's own popups end a menu session; a submenu closing
    // leaves its parent open.
    for (QAction* top : bar.actions()) {
        if (QMenu* menu = top->menu())
            connect(menu, &QMenu::aboutToHide, this, &MenuTracker::menuClosed);
    }
}

// A greyed item is never hovered (Qt does not make it the active action),
// yet its help text is what tells the user what it would do: the item
// under the mouse is followed here.
bool MenuTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* menu = static_cast<QMenu*>(watched);
    QAction* under = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (under != nullptr && under != greyedUnderMouse_ && !under->isEnabled() && !under->isSeparator() &&
        under->menu() == nullptr)
        emit itemHighlighted(under->data().toInt());
    greyedUnderMouse_ = under != nullptr && !under->isEnabled() ? under : nullptr;
    return false;
}

QString menuItemText(const QString& text)
{
    return text.section(QLatin1Char('\t'), 0, 0);
}

QString menuKeyText(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString{} : text.mid(tab + 1);
}

} // namespace platform
