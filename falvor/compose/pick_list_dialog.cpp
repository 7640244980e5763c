#include "falvor/compose/pick_list_dialog.h"

#include "platform/ui/control_ids.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace falvor {
namespace {

constexpr int inputLimit = 255;

// The tag lines are long: their editor is the large one.
QSize listSize(PickListKind kind)
{
    return kind == PickListKind::TagLines ? QSize{560, 300} : QSize{260, 220};
}

} // namespace

GetStringDialog::GetStringDialog(const std::string& text, QWidget* parent)
    : QDialog{parent}
{
    setWindowTitle(QStringLiteral("Add / Edit Name"));
    auto* edit = new QLineEdit{platform::fromCp437(text), this};
    edit->setMaxLength(inputLimit);
    edit->setFont(platform::oemFixedFont());
    edit->setMinimumWidth(400);
    platform::setControlId(edit, textId);
    auto* layout = new QVBoxLayout{this};
    layout->addWidget(edit);
    layout->addWidget(platform::addOkCancelButtons(this));
}

std::string GetStringDialog::text() const
{
    std::string bytes = platform::toCp437(platform::findControl<QLineEdit>(this, textId)->text());
    if (bytes.size() > pickEntryInputLimit)
        bytes.resize(pickEntryInputLimit);
    return bytes;
}

PickListDialog::PickListDialog(const std::string& programDirectory, PickListKind kind, QWidget* parent)
    : QDialog{parent}
    , list_{PickList::load(programDirectory, kind)}
{
    setWindowTitle(QString::fromLatin1(pickListEditorCaption));
    auto* entries = new QListWidget{this};
    entries->setMinimumSize(listSize(kind));
    platform::setControlId(entries, ListId);

    auto* buttons = new QVBoxLayout;
    for (auto [text, id] : {std::pair{"&Add", AddId}, std::pair{"&Delete", DeleteId}, std::pair{"&Edit", EditId}}) {
        auto* button = new QPushButton{QString::fromLatin1(text), this};
        button->setAutoDefault(false);
        platform::setControlId(button, id);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(platform::addOkButton(this));

    auto* layout = new QHBoxLayout{this};
    layout->addWidget(entries);
    layout->addLayout(buttons);

    platform::connectNumberedButtons(this, [this](int id) {
        if (id == AddId)
            add();
        else if (id == DeleteId)
            remove();
        else if (id == EditId)
            edit();
    });
    connect(entries, &QListWidget::itemDoubleClicked, this, [this] { edit(); });

    if (!list_.wasRead())
        return; // an empty, untitled list: OK creates the file
    entries->setFont(platform::oemFixedFont());
    setWindowTitle(QString::fromLatin1(pickListTitle(kind)));
    showEntries(0);
}

void PickListDialog::showEntries(std::size_t selected)
{
    auto* entries = platform::findControl<QListWidget>(this, ListId);
    entries->clear();
    for (const std::string& entry : list_.entries())
        entries->addItem(platform::fromCp437(entry));
    if (selected < list_.entries().size())
        entries->setCurrentRow(static_cast<int>(selected));
}

std::optional<std::size_t> PickListDialog::selectedEntry() const
{
    const auto* entries = platform::findControl<QListWidget>(this, ListId);
    const int row = entries->currentRow();
    if (row < 0 || entries->selectedItems().isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void PickListDialog::complain(std::string_view text)
{
    platform::messageBox(this, QString::fromLatin1(text), QStringLiteral("Error"), platform::MessageIcon::Stop);
}

void PickListDialog::add()
{
    GetStringDialog input{{}, this};
    if (platform::execDialog(input) == QDialog::Accepted)
        showEntries(list_.add(input.text()));
}

void PickListDialog::remove()
{
    const std::optional<std::size_t> selected = selectedEntry();
    if (!selected) {
        complain(nothingToDeleteText);
        return;
    }
    list_.remove(*selected);
    showEntries(*selected);
}

void PickListDialog::edit()
{
    const std::optional<std::size_t> selected = selectedEntry();
    if (!selected) {
        complain(nothingToEditText);
        return;
    }
    GetStringDialog input{list_.entries()[*selected], this};
    if (platform::execDialog(input) == QDialog::Accepted)
        showEntries(list_.replace(*selected, input.text()));
}

void editPickList(QWidget* parent, const std::string& programDirectory, PickListKind kind)
{
    PickListDialog dialog{programDirectory, kind, parent};
    while (platform::execDialog(dialog) == QDialog::Accepted) {
        const platform::Status saved = dialog.list().save();
        if (saved)
            return;
        platform::messageBox(parent, platform::fromSystemText(saved.message()), QStringLiteral("Error"),
                             platform::MessageIcon::Stop);
    }
}

} // namespace falvor
