#pragma once

// Menus described as data. Item texts are kept exactly as written: "&"
// marks the mnemonic, and the part after "\t" is the key shown at the
// right of the item. That key is only shown; keys are translated by the
// accelerator tables, never by Qt shortcuts.

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class CommandDispatcher;

struct MenuEntry {
    enum class Kind { Item, Popup, Separator };

    Kind kind = Kind::Item;
    QString text;
    int command = 0;
    std::vector<MenuEntry> entries; // of a popup

    static MenuEntry item(QString text, int command) { return {Kind::Item, std::move(text), command, {}}; }
    static MenuEntry popup(QString text, std::vector<MenuEntry> entries)
    {
        return {Kind::Popup, std::move(text), 0, std::move(entries)};
    }
    static MenuEntry separator() { return {Kind::Separator, {}, 0, {}}; }
};

// Fills `bar` with the table's popups; each item is the command's shared
// action. Answers the top-level popups in order (the frame puts its
// window list into one of them).
std::vector<QMenu*> buildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& table, CommandDispatcher& commands);

// The item text without the shown key: "&Open...\tCtrl+O" -> "&Open...".
QString menuItemText(const QString& text);
// The shown key: "&Open...\tCtrl+O" -> "Ctrl+O"; empty without "\t".
QString menuKeyText(const QString& text);

// What the user highlights in a menu bar, for the status-line help: an
// item (its command id, greyed items included), a popup, or the end of the
// menu session.
class MenuTracker : public QObject {
    Q_OBJECT

public:
    // Watches every popup the bar holds now.
    explicit MenuTracker(QMenuBar& bar);

signals:
    void itemHighlighted(int command);
    void popupHighlighted();
    void menuClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QAction* greyedUnderMouse_ = nullptr;
};

} // namespace platform
