#include "platform/ui/control_ids.h"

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

} // namespace platform
