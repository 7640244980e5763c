#include "falvor/dialogs/path_config_dialog.h"

#include "falvor/config/configuration.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/user_dialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace falvor {
namespace {

// Refuses a change that makes a command longer than the record keeps,
// counted in the bytes it is kept in, so what the edit shows is what is
// stored.
class CommandLength : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        return static_cast<std::size_t>(input.toUtf8().size()) <= CfgRecord::commandLength ? Acceptable : Invalid;
    }
};

// Paths are file names: shown and taken back in the file system's encoding.
QLineEdit* pathEdit(int id, const std::string& path, QWidget* parent)
{
    auto* edit = new QLineEdit{QFile::decodeName(QByteArray::fromStdString(path)), parent};
    platform::setControlId(edit, id);
    return edit;
}

std::string pathText(const QWidget* dialog, int id)
{
    return QFile::encodeName(platform::findControl<QLineEdit>(dialog, id)->text()).toStdString();
}

QLineEdit* commandEdit(int id, const std::string& command, QWidget* parent)
{
    auto* edit = new QLineEdit{QString::fromStdString(command), parent};
    edit->setValidator(new CommandLength{edit});
    platform::setControlId(edit, id);
    return edit;
}

std::string commandText(const QWidget* dialog, int id)
{
    return platform::findControl<QLineEdit>(dialog, id)->text().toStdString();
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
    pathLayout->addRow(QStringLiteral("QWK Path"), pathEdit(qwkPathEdit, settings.qwkPath, paths));
    pathLayout->addRow(QStringLiteral("REP Path"), pathEdit(repPathEdit, settings.repPath, paths));
    pathLayout->addRow(
        wrappedLabel("This drive and path MUST exist, Falvor will create a directory called WORK here.", paths));
    pathLayout->addRow(QStringLiteral("Work Path"), pathEdit(workPathEdit, settings.workDir, paths));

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
    settings.qwkPath = pathText(this, qwkPathEdit);
    settings.repPath = pathText(this, repPathEdit);
    settings.workDir = pathText(this, workPathEdit);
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
                 commandEdit(unpackEdit, configuration_.record.customUnpackCommand(), this));
    form->addRow(QStringLiteral("Archive Command"),
                 commandEdit(packEdit, configuration_.record.customPackCommand(), this));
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
    configuration_.record.setCustomUnpackCommand(commandText(this, unpackEdit));
    configuration_.record.setCustomPackCommand(commandText(this, packEdit));
    QDialog::accept();
}

} // namespace falvor
