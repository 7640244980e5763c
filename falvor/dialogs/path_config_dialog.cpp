#include "falvor/dialogs/path_config_dialog.h"

#include "falvor/config/configuration.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/user_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace falvor {
namespace {

// Paths and command lines are kept to 63 characters.
constexpr int maxEditLength = 63;

QLineEdit* numberedEdit(int id, const std::string& text, QWidget* parent)
{
    auto* edit = new QLineEdit{QString::fromStdString(text), parent};
    edit->setMaxLength(maxEditLength);
    platform::setControlId(edit, id);
    return edit;
}

std::string editText(const QWidget* dialog, int id)
{
    const auto* edit = platform::findControl<QLineEdit>(dialog, id);
    return edit->text().left(maxEditLength).toStdString();
}

QLabel* wrappedLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel{QString::fromLatin1(text), parent};
    label->setWordWrap(true);
    return label;
}

} // namespace

const PathConfigDialog::ModeRadio PathConfigDialog::modeRadios[6] = {
    {111, 0, "Internal UnZip/Zip"}, {110, 3, "PkUnZip-PkZip"}, {114, 4, "LHA / LHA"},
    {115, 5, "WUNA-ARJ"},           {116, 7, "ARJ / ARJ"},     {otherRadio, 6, "Other"},
};

PathConfigDialog::PathConfigDialog(Configuration& configuration, QWidget* parent)
    : QDialog{parent}
    , configuration_{configuration}
{
    setWindowTitle(QStringLiteral("Path Configuration"));
    setObjectName(QStringLiteral("PathConfig"));

    auto* archivers = new QGroupBox{QStringLiteral("Archivers"), this};
    platform::setControlId(archivers, archiversGroup);
    auto* archiverLayout = new QVBoxLayout{archivers};
    archiverLayout->addWidget(
        wrappedLabel("Select an archiver.  If you want to edit the archiver's command line, select Other.", archivers));
    const int mode = configuration_.record.archiverMode();
    for (const ModeRadio& radio : modeRadios) {
        auto* button = new QRadioButton{QString::fromLatin1(radio.text), archivers};
        platform::setControlId(button, radio.id);
        button->setChecked(radio.mode == mode);
        archiverLayout->addWidget(button);
    }
    // Clicking, not checking: "Other" opens its dialog even when already chosen.
    connect(platform::findControl<QRadioButton>(this, otherRadio), &QRadioButton::clicked, this,
            &PathConfigDialog::editCustomCommands);

    const Settings& settings = configuration_.settings;
    auto* paths = new QGroupBox{QStringLiteral("Miscellaneous Paths"), this};
    platform::setControlId(paths, pathsGroup);
    auto* pathLayout = new QFormLayout{paths};
    pathLayout->addRow(QStringLiteral("QWK Path"), numberedEdit(qwkPathEdit, settings.qwkPath, paths));
    pathLayout->addRow(QStringLiteral("REP Path"), numberedEdit(repPathEdit, settings.repPath, paths));
    pathLayout->addRow(
        wrappedLabel("This drive and path MUST exist, Falvor will create a directory called WORK here.", paths));
    pathLayout->addRow(QStringLiteral("Work Path"), numberedEdit(workPathEdit, settings.workDir, paths));

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(archivers);
    layout->addWidget(paths);
    layout->addWidget(platform::addOkCancelButtons(this));
    setMinimumWidth(380);
}

void PathConfigDialog::editCustomCommands()
{
    ArchiverCommandsDialog commands{configuration_, this};
    platform::execDialog(commands);
}

void PathConfigDialog::accept()
{
    Settings& settings = configuration_.settings;
    settings.qwkPath = editText(this, qwkPathEdit);
    settings.repPath = editText(this, repPathEdit);
    settings.workDir = editText(this, workPathEdit);
    // With no radio checked (modes 1 and 2) the mode stays as it was.
    for (const ModeRadio& radio : modeRadios) {
        if (platform::findControl<QRadioButton>(this, radio.id)->isChecked())
            configuration_.record.setArchiverMode(static_cast<std::uint16_t>(radio.mode));
    }
    QDialog::accept();
}

ArchiverCommandsDialog::ArchiverCommandsDialog(Configuration& configuration, QWidget* parent)
    : QDialog{parent}
    , configuration_{configuration}
{
    setWindowTitle(QStringLiteral("Archiver Configuration"));
    setObjectName(QStringLiteral("PathConfig2"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Un-Archive Command"),
                 numberedEdit(unpackEdit, configuration_.record.customUnpackCommand(), this));
    form->addRow(QStringLiteral("Archive Command"),
                 numberedEdit(packEdit, configuration_.record.customPackCommand(), this));
    auto* layout = new QVBoxLayout{this};
    layout->addLayout(form);
    layout->addWidget(wrappedLabel("If the archiver you want to use is not in your PATH, be sure to enter the drive "
                                   "and directory name where the packer is located.",
                                   this));
    layout->addWidget(platform::addOkCancelButtons(this));
    setMinimumWidth(420);
}

void ArchiverCommandsDialog::accept()
{
    configuration_.record.setCustomUnpackCommand(editText(this, unpackEdit));
    configuration_.record.setCustomPackCommand(editText(this, packEdit));
    QDialog::accept();
}

} // namespace falvor
