#include "platform/ui/accelerator_filter.h"

#include "platform/ui/command_dispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {
namespace {

Key keyOf(int qtKey, bool keypad)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Plus: return keypad ? Key::PadPlus : Key::None;
    case Qt::Key_Minus: return keypad ? Key::PadMinus : Key::Minus;
    case Qt::Key_Equal: return Key::Equal;
    default: return Key::None;
    }
}

} // namespace

AcceleratorFilter::AcceleratorFilter(CommandDispatcher& commands)
    : QObject{&commands}
    , commands_{commands}
{
    qApp->installEventFilter(this);
}

AcceleratorFilter::~AcceleratorFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void AcceleratorFilter::addTable(AcceleratorTable table)
{
    std::string name = table.name();
    tables_.insert_or_assign(std::move(name), std::move(table));
}

bool AcceleratorFilter::setActiveTable(const std::string& name)
{
    if (!tables_.contains(name))
        return false;
    active_ = name;
    return true;
}

KeyPress AcceleratorFilter::keyPressOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    KeyPress press;
    press.key = keyOf(event.key(), mods.testFlag(Qt::KeypadModifier));
    if (mods.testFlag(Qt::ShiftModifier))
        press.modifiers |= Shift;
    if (mods.testFlag(Qt::ControlModifier))
        press.modifiers |= Ctrl;
    if (mods.testFlag(Qt::AltModifier))
        press.modifiers |= Alt;
    const QString text = event.text();
    if (!text.isEmpty() && text.front().isPrint())
        press.character = text.toUcs4().value(0);
    return press;
}

std::optional<int> AcceleratorFilter::translate(const QKeyEvent& event) const
{
    auto table = tables_.find(active_);
    if (table == tables_.end())
        return std::nullopt;
    return table->second.translate(keyPressOf(event));
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    // Qt tries its shortcuts (the menu bar's Alt+letter among them) before
    // the key press is delivered; claiming the override keeps a table key
    // for the table, as accelerators came before menu keys.
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!press && !override) || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != commands_.frame()->window())
        return false;
    const std::optional<int> command = translate(static_cast<const QKeyEvent&>(*event));
    if (!command)
        return false;
    event->accept();
    if (press)
        commands_.dispatch(*command);
    return true;
}

} // namespace platform
