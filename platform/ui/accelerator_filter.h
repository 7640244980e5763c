#pragma once

// Translates key presses through the active accelerator table before the
// focused widget sees them, for every widget of the frame's window (not for
// dialogs or popup menus, which are windows of their own). A key of the
// table is taken even when its command is disabled; the disabled command
// is simply not dispatched.

#include "platform/ui/accelerator_table.h"

#include <QObject>

#include <map>
#include <optional>
#include <string>

class QKeyEvent;

namespace platform {

class CommandDispatcher;

class AcceleratorFilter : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application; removed when destroyed.
    explicit AcceleratorFilter(CommandDispatcher& commands);
    ~AcceleratorFilter() override;

    void addTable(AcceleratorTable table);
    // False (and the active table unchanged) for an unknown name.
    bool setActiveTable(const std::string& name);
    const std::string& activeTable() const { return active_; }

    // The key press of a Qt key event in the tables' terms.
    static KeyPress keyPressOf(const QKeyEvent& event);
    // The command the active table gives a key event, if any.
    std::optional<int> translate(const QKeyEvent& event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandDispatcher& commands_;
    std::map<std::string, AcceleratorTable> tables_;
    std::string active_;
};

} // namespace platform
