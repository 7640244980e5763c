#include "falvor/browse/text_search_dialog.h"

#include "falvor/browse/text_search.h"
#include "platform/ui/control_ids.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace falvor {
namespace {

constexpr int editWidth = 240;

} // namespace

TextSearchDialog::TextSearchDialog(QWidget* parent)
    : QDialog{parent}
{
    setObjectName(QStringLiteral("SEARCHMSG"));
    setWindowTitle(QStringLiteral("Text Search"));
    auto* label = new QLabel{QStringLiteral("Search String"), this};
    auto* edit = new QLineEdit{this};
    platform::setControlId(edit, searchStringId);
    edit->setMaxLength(static_cast<int>(searchStringLimit));
    edit->setMinimumWidth(editWidth);
    label->setBuddy(edit);

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(platform::addOkCancelButtons(this));
}

QString TextSearchDialog::searchString() const
{
    return platform::findControl<QLineEdit>(this, searchStringId)->text();
}

} // namespace falvor
