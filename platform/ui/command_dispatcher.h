#pragma once

// Command ids and their routing. Every command id has one QAction: the
// menu item and the toolbar button of a command share it, so enabling the
// command enables both. Triggering the action, an accelerator key or a
// posted WM_COMMAND all end in dispatch().

#include <QObject>

#include <map>
#include <vector>

class QAction;
class QWidget;

namespace platform {

// An inclusive range of command ids ("501-510"), or a single id.
struct CommandRange {
    CommandRange(int command) : first{command}, last{command} {}
    CommandRange(int from, int to) : first{from}, last{to} {}

    int first;
    int last;
};

class CommandDispatcher : public QObject {
    Q_OBJECT

public:
    // `frame` is the last target offered every command and the window whose
    // keyboard focus decides where a command starts.
    explicit CommandDispatcher(QWidget* frame);

    QWidget* frame() const { return frame_; }

    // The action of a command id, made on first use.
    QAction* action(int command);

    void setEnabled(int command, bool enabled);
    void setEnabled(CommandRange range, bool enabled);
    bool isEnabled(int command) const;
    // Whether dispatching the command is held back: it is greyed in a menu.
    bool isRefused(int command) const;

    // Offers an enabled command to the focused widget of the frame's window,
    // then to each parent up to the frame, and to the frame itself when the
    // focus lies outside it. Answers whether a target handled it; a
    // disabled command is not offered at all.
    bool dispatch(int command);

signals:
    // After every dispatched command, handled or not.
    void commandDispatched(int command, bool handled);
    // A menu item or button of the command is highlighted.
    void commandHovered(int command);

private:
    QWidget* startOfRoute() const;

    QWidget* frame_;
    std::map<int, QAction*> actions_;
};

} // namespace platform
