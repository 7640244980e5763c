#include "falvor/dialogs/packet_file_manager.h"

#include "falvor/config/configuration.h"
#include "falvor/dialogs/packet_folder.h"
#include "falvor/dialogs/packet_rules.h"
#include "falvor/dialogs/rename_packet_dialog.h"
#include "falvor/packet/read_marks.h"
#include "platform/base/locations.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/user_dialogs.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ctime>
#include <functional>

namespace falvor {
namespace {

// Enter on the directory list moves into the directory and goes no
// further: the dialog's default button would open a packet instead.
class DirectoryEnterKey : public QObject {
public:
    DirectoryEnterKey(QListWidget* list, std::function<void(QListWidgetItem*)> enter)
        : QObject{list}, list_{list}, enter_{std::move(enter)}
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (QListWidgetItem* item = list_->currentItem())
            enter_(item);
        return true;
    }

private:
    QListWidget* list_;
    std::function<void(QListWidgetItem*)> enter_;
};

enum Control {
    kOk = 1,
    kCancel = 2,
    kPackets = 102,
    kDirectories = 103,
    kSortGroup = 104,
    kDateOrder = 105,
    kAlphabeticOrder = 106,
    kActionsGroup = 107,
    kRename = 108,
    kDelete = 109,
    kPath = 121,
};

std::string boardNamesFile(const Configuration& configuration)
{
    const std::string program = configuration.settings.programDirectory();
    return platform::findFileNoCase(program, "BBSID.ORV").value_or(platform::joinPath(program, "BBSID.ORV"));
}

// File and directory names are bytes, whatever their encoding: each line
// keeps the bytes it stands for, and only what is shown is decoded.
QString shownName(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string nameBytes(const QListWidgetItem& item)
{
    return item.data(Qt::UserRole).toByteArray().toStdString();
}

void keepNameBytes(QListWidgetItem& item, const std::string& bytes)
{
    item.setData(Qt::UserRole, QByteArray::fromStdString(bytes));
}

template<typename Button>
Button* numbered(QWidget* parent, const QString& text, int id)
{
    auto* button = new Button{text, parent};
    platform::setControlId(button, id);
    return button;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel{text, parent};
    label->setBuddy(buddy);
    return label;
}

void showError(QWidget* parent, const QString& text)
{
    platform::messageBox(parent, text, QStringLiteral("Error"), platform::MessageIcon::Stop);
}

} // namespace

std::optional<std::string> runPacketFileManager(QWidget* parent, Configuration& configuration,
                                                const std::string& startDirectory)
{
    PacketFileManager dialog{parent, configuration, startDirectory};
    if (platform::execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenPath();
}

PacketFileManager::PacketFileManager(QWidget* parent, Configuration& configuration, const std::string& startDirectory)
    : QDialog{parent},
      configuration_{configuration},
      boards_{boardNamesFile(configuration)},
      directory_{normalDirectory(startDirectory)}
{
    setWindowTitle(QStringLiteral("File Open"));
    buildControls();
    fillPacketList();
    fillDirectoryList();
    const bool alphabetic = configuration_.record.fileDialogOption() != 0;
    platform::findControl<QRadioButton>(this, alphabetic ? kAlphabeticOrder : kDateOrder)->setChecked(true);
}

void PacketFileManager::buildControls()
{
    path_ = new QLabel{this};
    platform::setControlId(path_, kPath);
    // A deep directory must not stretch the dialog; the whole path is in
    // the tool tip.
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    packets_ = new QListWidget{this};
    platform::setControlId(packets_, kPackets);
    packets_->setFont(platform::oemFixedFont());
    packets_->setUniformItemSizes(true);
    const QSize cell = platform::characterCell(packets_->font());
    packets_->setMinimumSize(cell.width() * 66, cell.height() * 16);
    connect(packets_, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    // A line is marked by selecting it, nothing else: the list does not get
    // a current line of its own accord (as on taking the focus), whose tint
    // would look like a mark that Open then does not find.
    connect(packets_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !packets_->selectionModel()->isSelected(current))
                    packets_->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
            });

    directories_ = new QListWidget{this};
    platform::setControlId(directories_, kDirectories);
    directories_->setMinimumWidth(cell.width() * 20);
    connect(directories_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { changeDirectory(item); });
    new DirectoryEnterKey{directories_, [this](QListWidgetItem* item) { changeDirectory(item); }};

    auto* sortGroup = new QGroupBox{QStringLiteral("Sort Options"), this};
    platform::setControlId(sortGroup, kSortGroup);
    auto* sortLayout = new QVBoxLayout{sortGroup};
    sortLayout->addWidget(numbered<QRadioButton>(sortGroup, QStringLiteral("Date Order"), kDateOrder));
    sortLayout->addWidget(numbered<QRadioButton>(sortGroup, QStringLiteral("Alphabetic Order"), kAlphabeticOrder));

    auto* actionsGroup = new QGroupBox{QStringLiteral("Actions"), this};
    platform::setControlId(actionsGroup, kActionsGroup);
    auto* actionsLayout = new QVBoxLayout{actionsGroup};
    actionsLayout->addWidget(numbered<QPushButton>(actionsGroup, QStringLiteral("&Delete packet"), kDelete));
    actionsLayout->addWidget(numbered<QPushButton>(actionsGroup, QStringLiteral("&Rename packet..."), kRename));

    auto* ok = numbered<QPushButton>(this, QStringLiteral("OK"), kOk);
    ok->setDefault(true);
    auto* cancel = numbered<QPushButton>(this, QStringLiteral("Cancel"), kCancel);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel{QStringLiteral("Path:"), this});
    pathRow->addWidget(path_, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(label(this, QStringLiteral("Directories:"), directories_));
    side->addWidget(directories_, 1);
    side->addWidget(sortGroup);
    side->addWidget(actionsGroup);

    auto* files = new QVBoxLayout;
    files->addWidget(label(this, QStringLiteral("QWK Files:"), packets_));
    files->addWidget(packets_, 1);

    auto* lists = new QHBoxLayout;
    lists->addLayout(files, 1);
    lists->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout{this};
    layout->addLayout(pathRow);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    platform::connectNumberedButtons(this, [this](int id) { buttonClicked(id); });
}

void PacketFileManager::buttonClicked(int id)
{
    switch (id) {
    case kOk: openSelected(); break;
    case kCancel: reject(); break;
    case kDateOrder:
        setOrder(platform::findControl<QRadioButton>(this, kDateOrder)->isChecked() ? PacketOrder::Date
                                                                                    : PacketOrder::Alphabetic);
        break;
    case kAlphabeticOrder:
        setOrder(platform::findControl<QRadioButton>(this, kAlphabeticOrder)->isChecked() ? PacketOrder::Alphabetic
                                                                                          : PacketOrder::Date);
        break;
    case kDelete: deleteSelected(); break;
    case kRename: renameSelected(); break;
    default: break;
    }
}

void PacketFileManager::setOrder(PacketOrder order)
{
    configuration_.record.setFileDialogOption(order == PacketOrder::Alphabetic ? 1 : 0);
    fillPacketList();
}

void PacketFileManager::fillPacketList()
{
    packets_->clear();
    const auto order = configuration_.record.fileDialogOption() != 0 ? PacketOrder::Alphabetic : PacketOrder::Date;
    const auto entries = readPackets(directory_, configuration_.settings.daysToKeepQwk, std::time(nullptr), boards_);
    for (const PacketLine& line : sortedPacketLines(entries, order)) {
        auto* item = new QListWidgetItem{QString::fromStdString(line.text), packets_};
        keepNameBytes(*item, line.fileName);
    }
}

void PacketFileManager::fillDirectoryList()
{
    directories_->clear();
    for (const std::string& name : subdirectories(directory_)) {
        auto* item = new QListWidgetItem{QLatin1Char('[') + shownName(name) + QLatin1Char(']'), directories_};
        keepNameBytes(*item, name);
    }
    path_->setText(shownName(directory_));
    path_->setToolTip(path_->text());
}

void PacketFileManager::changeDirectory(QListWidgetItem* item)
{
    const std::string target = enterDirectory(directory_, nameBytes(*item));
    if (!platform::directoryExists(target))
        return fillDirectoryList(); // gone meanwhile: show what is there now
    directory_ = target;
    fillPacketList();
    fillDirectoryList();
}

std::optional<std::string> PacketFileManager::selectedPath(const char* nothingMarked)
{
    const QList<QListWidgetItem*> selected = packets_->selectedItems();
    if (selected.isEmpty()) {
        showError(this, QString::fromLatin1(nothingMarked));
        return std::nullopt;
    }
    return platform::joinPath(directory_, nameBytes(*selected.front()));
}

void PacketFileManager::openSelected()
{
    const auto path = selectedPath("There is nothing marked to open...");
    if (!path)
        return;
    const OpenedPacket opened = preparePacket(*path, configuration_.settings.renameQwk,
                                              readMarksFolder(configuration_.settings.programDirectory()));
    if (opened.renameFailed)
        showError(this, QStringLiteral("Auto renaming of QWK packet was not successful."));
    chosenPath_ = opened.path;
    accept();
}

void PacketFileManager::deleteSelected()
{
    const auto path = selectedPath("There is nothing marked to delete...");
    if (!path)
        return;
    const QString question = QStringLiteral("Delete [") + shownName(*path) + QStringLiteral("], are you sure?");
    if (platform::messageBox(this, question, QStringLiteral("Delete"), platform::MessageIcon::Exclamation,
                             platform::MessageButtons::OkCancel)
        != platform::Answer::Ok)
        return;
    // A failed deletion shows in the list, which still holds the packet.
    platform::removeFile(*path);
    fillPacketList();
}

void PacketFileManager::renameSelected()
{
    const auto path = selectedPath("There is nothing marked to rename...");
    if (!path)
        return;
    const std::string proposed = renameName(*path, packetExists);
    RenamePacketDialog dialog{this, shownName(proposed)};
    if (platform::execDialog(dialog) == QDialog::Accepted) {
        // The name offered, taken as it is, keeps the bytes it came from.
        const std::string typed = dialog.newName() == shownName(proposed)
                                      ? proposed
                                      : QFile::encodeName(dialog.newName()).toStdString();
        if (!renamePacket(*path, typed, directory_, readMarksFolder(configuration_.settings.programDirectory())))
            showError(this, QStringLiteral("There was an error renaming your packet"));
    }
    fillPacketList();
}

} // namespace falvor
