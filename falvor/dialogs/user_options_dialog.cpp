#include "falvor/dialogs/user_options_dialog.h"

#include "falvor/config/configuration.h"
#include "falvor/dialogs/colour_list.h"
#include "falvor/dialogs/option_controls.h"
#include "falvor/dialogs/user_options_fields.h"
#include "platform/ui/control_ids.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace falvor {
namespace {

namespace fields = user_options;

QLabel* buddyLabel(std::string_view text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel{optionText(text), parent};
    label->setBuddy(buddy);
    return label;
}

} // namespace

UserOptionsDialog::UserOptionsDialog(Configuration& configuration, const QFont& readerFont, QWidget* parent)
    : QDialog{parent}
    , configuration_{configuration}
{
    setWindowTitle(QStringLiteral("User Options"));
    setObjectName(QStringLiteral("FLAGS"));
    const Settings& settings = configuration_.settings;

    auto* general = new QGroupBox{QStringLiteral("General Options"), this};
    platform::setControlId(general, fields::generalGroup);
    auto* generalLayout = new QGridLayout{general};
    auto* stamp = textEditFor(fields::rubberStamp, configuration_, general);
    stamp->setFont(readerFont);
    generalLayout->addWidget(buddyLabel("Rubber Stamp Text", stamp, general), 0, 0);
    generalLayout->addWidget(stamp, 1, 0, static_cast<int>(fields::generalFlags.size()), 1);
    int row = 1;
    for (const FlagField& flag : fields::generalFlags)
        generalLayout->addWidget(flagBox(flag, settings, general), row++, 1);
    generalLayout->setColumnStretch(0, 1);

    auto* read = new QGroupBox{QStringLiteral("Read Window"), this};
    auto* readLayout = new QGridLayout{read};
    auto* highlighting = flagBox(fields::colourHighlighting, settings, read);
    connect(highlighting, &QCheckBox::clicked, this, &UserOptionsDialog::enableColours);
    readLayout->addWidget(highlighting, 0, 0, 1, 2);
    row = 1;
    for (const ColourField& field : fields::colours) {
        auto* list = new ColourList{(configuration_.record.*field.load)(), read};
        platform::setControlId(list, field.listId);
        auto* label = buddyLabel(field.label, list, read);
        platform::setControlId(label, field.labelId);
        readLayout->addWidget(label, row, 0);
        readLayout->addWidget(list, row++, 1);
    }
    readLayout->setRowStretch(row, 1);
    readLayout->setColumnMinimumWidth(2, 16);
    row = 0;
    for (const FlagField& flag : fields::readFlags)
        readLayout->addWidget(flagBox(flag, settings, read), row++, 3);

    auto* packets = new QGroupBox{QStringLiteral("QWK Management"), this};
    platform::setControlId(packets, fields::packetGroup);
    auto* packetLayout = new QHBoxLayout{packets};
    auto* days = numberEdit(fields::daysEdit, settings.daysToKeepQwk, fields::maxDaysLength, packets);
    packetLayout->addWidget(buddyLabel("Days to keep QWK's (0=Unlimited)", days, packets));
    packetLayout->addWidget(days);
    packetLayout->addSpacing(16);
    packetLayout->addWidget(flagBox(fields::renameQwk, settings, packets));
    packetLayout->addStretch(1);

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(general);
    layout->addWidget(read);
    layout->addWidget(packets);
    layout->addWidget(platform::addOkCancelButtons(this));
    enableColours();
}

void UserOptionsDialog::enableColours()
{
    const bool on = platform::findControl<QCheckBox>(this, fields::colourHighlightingCheck)->isChecked();
    for (const ColourField& field : fields::colours) {
        platform::findControl(this, field.listId)->setEnabled(on);
        platform::findControl(this, field.labelId)->setEnabled(on);
    }
}

void UserOptionsDialog::accept()
{
    Settings& settings = configuration_.settings;
    storeFlags(this, fields::generalFlags, settings);
    storeFlags(this, fields::readFlags, settings);
    const FlagField others[] = {fields::colourHighlighting, fields::renameQwk};
    storeFlags(this, others, settings);
    storeText(this, fields::rubberStamp, configuration_);
    if (const std::optional<std::string> days = changedText(this, fields::daysEdit))
        settings.daysToKeepQwk = daysToKeepFrom(*days, fields::maxDaysLength);

    for (const ColourField& field : fields::colours)
        (configuration_.record.*field.store)(platform::findControl<ColourList>(this, field.listId)->colour());
    QDialog::accept();
}

} // namespace falvor
