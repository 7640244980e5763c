/*
 * Builds the BBS Information dialog from a parsed CONTROL.DAT. boardInformation gives the fields
 * in order: the first boardFieldCount go into the board group and the rest into the user group.
 * Each value is a label tagged with its control id.
 */
#include "falvor/dialogs/bbs_info_dialog.h"

#include "falvor/dialogs/board_screens.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/packet_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace falvor {
namespace {

constexpr int okButtonId = 1;

// Values are CP437 bytes from the packet, shown as plain text so no markup in them is interpreted.
// They can be selected with the mouse for copying.
QGroupBox* fieldGroup(const char* title, std::span<const BoardInformationField> fields, QWidget* parent)
{
    auto* group = new QGroupBox{QString::fromLatin1(title), parent};
    auto* form = new QFormLayout{group};
    for (const BoardInformationField& field : fields) {
        auto* value = new QLabel{platform::fromCp437(field.value), group};
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        platform::setControlId(value, field.id);
        form->addRow(QString::fromLatin1(field.label.data(), static_cast<qsizetype>(field.label.size())), value);
    }
    return group;
}

} // namespace

BbsInfoDialog::BbsInfoDialog(const ControlDat& control, QWidget* parent)
    : QDialog{parent}
{
    setObjectName(QString::fromLatin1(templateName));
    setWindowTitle(QStringLiteral("BBS Information"));
    const std::vector<BoardInformationField> fields = boardInformation(control);
    // first() and subspan() need at least boardFieldCount entries, and boardInformation always
    // starts with its four board fields.
    const std::span<const BoardInformationField> all{fields};
    auto* layout = new QVBoxLayout{this};
    layout->addWidget(fieldGroup("BBS Information", all.first(boardFieldCount), this));
    layout->addWidget(fieldGroup("User Information", all.subspan(boardFieldCount), this));
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok, this};
    platform::setControlId(buttons->button(QDialogButtonBox::Ok), okButtonId);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace falvor
