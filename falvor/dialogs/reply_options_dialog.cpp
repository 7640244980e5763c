#include "falvor/dialogs/reply_options_dialog.h"

#include "falvor/config/configuration.h"
#include "falvor/dialogs/option_controls.h"
#include "falvor/dialogs/reply_options_fields.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/oem_font.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <initializer_list>
#include <span>
#include <utility>

namespace falvor {
namespace {

namespace fields = reply_options;

constexpr const char* prefixLegend[] = {"%f -- First name", "%l -- Last name"};
// The quote header's codes, in two columns.
constexpr const char* headerLegendNames[] = {"%f -- From first name", "%l -- From last name", "%i -- To first name",
                                             "%a -- To last name"};
constexpr const char* headerLegendOthers[] = {"%s -- Subject ", "%d -- Original msg date", "%t -- Original msg time",
                                              "%n -- New line"};
constexpr const char* signatureLegend[] = {"%d--Current date", "%t--Current time"};

// The codes a template knows, listed under or beside its edit.
QLabel* legend(std::span<const char* const> lines, QWidget* parent)
{
    QStringList text;
    for (const char* line : lines)
        text << QString::fromLatin1(line);
    auto* label = new QLabel{text.join(QLatin1Char('\n')), parent};
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A group named for its edit.
QGroupBox* editGroup(const char* title, QWidget* edit, QWidget* parent)
{
    auto* group = new QGroupBox{QString::fromLatin1(title), parent};
    edit->setParent(group);
    edit->setFont(platform::oemFixedFont());
    return group;
}

} // namespace

ReplyOptionsDialog::ReplyOptionsDialog(Configuration& configuration, QWidget* parent)
    : QDialog{parent}
    , configuration_{configuration}
{
    setWindowTitle(QStringLiteral("Reply Options"));
    setObjectName(QStringLiteral("ReplyOptions"));

    auto* switches = new QGridLayout;
    int index = 0;
    for (const FlagField& flag : fields::flags) {
        switches->addWidget(flagBox(flag, configuration_.settings, this), index % 3, index / 3);
        ++index;
    }

    auto* prefixes = new QHBoxLayout;
    for (auto [title, field] : {std::pair{"1st Line Quote Prefix", &fields::firstQuotePrefix},
                                std::pair{"Other Lines Quote Prefix", &fields::otherQuotePrefix}}) {
        auto* edit = lineEditFor(*field, configuration_, this);
        auto* group = editGroup(title, edit, this);
        auto* groupLayout = new QVBoxLayout{group};
        groupLayout->addWidget(edit);
        groupLayout->addWidget(legend(prefixLegend, group));
        prefixes->addWidget(group);
    }

    auto* headerEdit = lineEditFor(fields::quoteHeader, configuration_, this);
    auto* header = editGroup("Quote Header", headerEdit, this);
    auto* headerLayout = new QGridLayout{header};
    headerLayout->addWidget(headerEdit, 0, 0, 1, 2);
    headerLayout->addWidget(legend(headerLegendNames, header), 1, 0);
    headerLayout->addWidget(legend(headerLegendOthers, header), 1, 1);

    auto* signatureEdit = textEditFor(fields::signature, configuration_, this);
    const QSize cell = platform::characterCell(platform::oemFixedFont());
    auto* signature = editGroup("Signature Text", signatureEdit, this);
    signatureEdit->setFixedHeight(6 * cell.height()); // room for a few lines of 254 characters
    auto* signatureLayout = new QHBoxLayout{signature};
    signatureLayout->addWidget(signatureEdit, 1);
    signatureLayout->addWidget(legend(signatureLegend, signature));

    auto* layout = new QVBoxLayout{this};
    layout->addLayout(switches);
    layout->addLayout(prefixes);
    layout->addWidget(header);
    layout->addWidget(signature);
    layout->addWidget(platform::addOkCancelButtons(this));
    setMinimumWidth(60 * cell.width());
}

void ReplyOptionsDialog::accept()
{
    storeFlags(this, fields::flags, configuration_.settings);
    for (const TextField* field :
         {&fields::firstQuotePrefix, &fields::otherQuotePrefix, &fields::quoteHeader, &fields::signature})
        storeText(this, *field, configuration_);
    QDialog::accept();
}

} // namespace falvor
