#include "falvor/lists/add_skip_dialog.h"

#include "falvor/lists/twit_lists.h"
#include "platform/ui/control_ids.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace falvor {

AddSkipDialog::AddSkipDialog(QWidget* parent, const QString& caption, const QString& prompt) : QDialog{parent}
{
    setWindowTitle(caption);
    auto* label = new QLabel{prompt, this};
    auto* edit = new QLineEdit{this};
    edit->setMaxLength(static_cast<int>(TwitLists::kEntryLength));
    edit->setMinimumWidth(260);
    platform::setControlId(edit, kEntry);
    label->setBuddy(edit);

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(platform::addOkCancelButtons(this));
}

QString AddSkipDialog::entry() const
{
    return platform::findControl<QLineEdit>(this, kEntry)->text();
}

} // namespace falvor
