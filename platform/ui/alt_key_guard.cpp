#include "platform/ui/alt_key_guard.h"

#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace platform {
namespace {

const QString guardName = QStringLiteral("altKeyGuard");

bool takesText(const QObject* widget)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable(); // an editable combo hands keys to its edit itself
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// Ctrl+Alt stays: it is how some keyboards type characters of their own.
bool isAltCharacter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) && !key.text().isEmpty();
}

// Watches every widget of one window: drops Alt+characters aimed at a text
// input and follows the window's new children, so a control added after
// the guard is kept as well.
class AltKeyGuard : public QObject {
public:
    explicit AltKeyGuard(QWidget* window)
        : QObject{window}
    {
        setObjectName(guardName);
        watch(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            watch(static_cast<QChildEvent*>(event)->child());
            return false;
        }
        if (event->type() != QEvent::KeyPress || !takesText(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isAltCharacter(*key))
            return false;
        key->accept();
        return true;
    }

private:
    void watch(QObject* object)
    {
        if (object == this)
            return;
        object->removeEventFilter(this); // never twice
        object->installEventFilter(this);
        for (QObject* child : object->children())
            watch(child);
    }
};

} // namespace

void keepAltKeysOutOfEdits(QWidget* window)
{
    if (window->findChild<QObject*>(guardName, Qt::FindDirectChildrenOnly) == nullptr)
        new AltKeyGuard{window};
}

} // namespace platform
