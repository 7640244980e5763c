#include "platform/ui/control_ids.h"

#include <QAbstractButton>
#include <QWidget>

namespace platform {
namespace {

constexpr const char* idProperty = "controlId";

} // namespace

void setControlId(QWidget* control, int id)
{
    control->setProperty(idProperty, id);
}

int controlId(const QWidget* control)
{
    return control->property(idProperty).toInt();
}

QWidget* findControl(const QWidget* parent, int id)
{
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (controlId(child) == id)
            return child;
    }
    return nullptr;
}

void connectNumberedButtons(QWidget* parent, std::function<void(int id)> clicked)
{
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        const int id = controlId(button);
        if (id != 0)
            QObject::connect(button, &QAbstractButton::clicked, parent, [clicked, id] { clicked(id); });
    }
}

} // namespace platform
