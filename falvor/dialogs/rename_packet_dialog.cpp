#include "falvor/dialogs/rename_packet_dialog.h"

#include "platform/ui/control_ids.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace falvor {
namespace {

constexpr int kNewName = 105;

} // namespace

RenamePacketDialog::RenamePacketDialog(QWidget* parent, const QString& proposedName) : QDialog{parent}
{
    setWindowTitle(QStringLiteral("Rename QWK Packet"));
    auto* label = new QLabel{QStringLiteral("New Packet Name"), this};
    auto* name = new QLineEdit{proposedName, this};
    platform::setControlId(name, kNewName);
    name->setMinimumWidth(360);
    label->setBuddy(name);

    auto* buttons = platform::addOkCancelButtons(this);

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(buttons);
}

QString RenamePacketDialog::newName() const
{
    return platform::findControl<QLineEdit>(this, kNewName)->text();
}

} // namespace falvor
