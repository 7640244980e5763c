#include "platform/ui/control_ids.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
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

QDialogButtonBox* addOkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog};
    setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace platform
