#include "falvor/compose/carbon_dialog.h"

#include "falvor/compose/pick_list.h"
#include "falvor/compose/quoting.h"
#include "falvor/compose/text_import.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/user_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace falvor {
namespace {

// A list of recipient names: more than that would not be a list of names.
constexpr std::size_t importLimit = 1'000'000;

QPushButton* makeButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton{text, parent};
    button->setAutoDefault(false);
    platform::setControlId(button, id);
    return button;
}

QListWidget* makeList(QWidget* parent, int id)
{
    auto* list = new QListWidget{parent};
    list->setMinimumSize(200, 160);
    platform::setControlId(list, id);
    return list;
}

void moveSelected(QListWidget* from, QListWidget* to)
{
    if (QListWidgetItem* item = from->takeItem(from->currentRow()))
        to->addItem(item);
}

} // namespace

CarbonDialog::CarbonDialog(const std::string& programDirectory, const std::string& to, QWidget* parent)
    : QDialog{parent}
    , programDirectory_{programDirectory}
{
    setWindowTitle(QStringLiteral("Carbon Copy"));
    auto* name = new QLineEdit{this};
    name->setMaxLength(typedNameLimit);
    platform::setControlId(name, NameId);
    QListWidget* available = makeList(this, AvailableId);
    QListWidget* recipients = makeList(this, RecipientsId);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(this, QStringLiteral("&Add ->"), AddId));
    buttons->addWidget(makeButton(this, QStringLiteral("<- R&emove"), RemoveId));
    buttons->addWidget(makeButton(this, QStringLiteral("<- Remove A&ll"), RemoveAllId));
    buttons->addWidget(makeButton(this, QStringLiteral("&Import ->"), ImportId));
    buttons->addStretch();

    auto* grid = new QGridLayout{this};
    auto* nameLabel = new QLabel{QStringLiteral("Name:"), this};
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name, 1, 0);
    grid->addWidget(available, 2, 0);
    grid->addLayout(buttons, 2, 1);
    auto* explanation =
        new QLabel{QStringLiteral("The users listed on the right will receive a copy of the message."), this};
    explanation->setWordWrap(true);
    grid->addWidget(explanation, 0, 2, 2, 1);
    grid->addWidget(recipients, 2, 2);
    grid->addWidget(platform::addOkCancelButtons(this), 3, 0, 1, 3);

    for (const std::string& line : readPickList(programDirectory_, PickListKind::WhoTo).lines)
        available->addItem(platform::fromCp437(line));
    if (const QString addressee = platform::fromCp437(to).trimmed(); !addressee.isEmpty())
        recipients->addItem(addressee);

    platform::connectNumberedButtons(this, [this](int id) {
        switch (id) {
        case AddId:
            add();
            break;
        case RemoveId:
            remove();
            break;
        case RemoveAllId:
            removeAll();
            break;
        case ImportId:
            import();
            break;
        default:
            break;
        }
    });
}

void CarbonDialog::add()
{
    auto* name = platform::findControl<QLineEdit>(this, NameId);
    auto* recipients = platform::findControl<QListWidget>(this, RecipientsId);
    if (!name->text().isEmpty()) {
        recipients->addItem(name->text());
        name->clear();
        return;
    }
    moveSelected(platform::findControl<QListWidget>(this, AvailableId), recipients);
}

void CarbonDialog::remove()
{
    moveSelected(platform::findControl<QListWidget>(this, RecipientsId),
                 platform::findControl<QListWidget>(this, AvailableId));
}

void CarbonDialog::removeAll()
{
    auto* recipients = platform::findControl<QListWidget>(this, RecipientsId);
    auto* available = platform::findControl<QListWidget>(this, AvailableId);
    while (recipients->count() > 0)
        available->addItem(recipients->takeItem(0));
}

void CarbonDialog::import()
{
    const std::optional<std::string> bytes = chooseTextFile(this, programDirectory_, importLimit);
    if (!bytes)
        return;
    auto* recipients = platform::findControl<QListWidget>(this, RecipientsId);
    for (std::string_view line : textControlLines(*bytes)) {
        if (!line.empty())
            recipients->addItem(platform::fromCp437(line.substr(0, carbonNameLimit)));
    }
}

void CarbonDialog::accept()
{
    const auto* recipients = platform::findControl<QListWidget>(this, RecipientsId);
    if (recipients->count() == 0) {
        platform::messageBox(this, QStringLiteral("You must address this message to at lease one person"),
                             QStringLiteral("Error"), platform::MessageIcon::Stop);
        return;
    }
    QDialog::accept();
}

std::vector<std::string> CarbonDialog::recipients() const
{
    const auto* list = platform::findControl<QListWidget>(this, RecipientsId);
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row)
        names.push_back(platform::toCp437(list->item(row)->text()));
    return names;
}

} // namespace falvor
