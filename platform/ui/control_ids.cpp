#include "platform/ui/control_ids.h"

#include "platform/ui/alt_key_guard.h"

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

namespace {

constexpr int okId = 1;
constexpr int cancelId = 2;

// The style's own texts differ from desktop to desktop; a dialog's are fixed.
void addButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const char* text, int id)
{
    QPushButton* button = box->addButton(which);
    button->setText(QString::fromLatin1(text));
    setControlId(button, id);
}

QDialogButtonBox* buttonBox(QDialog* dialog)
{
    auto* box = new QDialogButtonBox{dialog};
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    keepAltKeysOutOfEdits(dialog);
    return box;
}

} // namespace

QDialogButtonBox* addOkCancelButtons(QDialog* dialog, OkCancelTexts texts)
{
    QDialogButtonBox* box = buttonBox(dialog);
    addButton(box, QDialogButtonBox::Ok, texts.ok, okId);
    addButton(box, QDialogButtonBox::Cancel, texts.cancel, cancelId);
    return box;
}

QDialogButtonBox* addOkButton(QDialog* dialog, const char* text)
{
    QDialogButtonBox* box = buttonBox(dialog);
    addButton(box, QDialogButtonBox::Ok, text, okId);
    return box;
}

} // namespace platform
