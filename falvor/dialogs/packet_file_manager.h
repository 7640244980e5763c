#pragma once

// The "File Open" packet file manager: the modal dialog in which the user
// picks the packet to open, moves between directories, sorts, deletes and
// renames packets.

#include "falvor/dialogs/packet_list.h"
#include "falvor/packet/board_names.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace falvor {

class Configuration;

// Shows the file manager on the packets of `startDirectory`; the full path
// of the packet to open (after any renaming), or nothing when cancelled.
// The sort order chosen stays in the configuration record (saved with the
// configuration's next save).
std::optional<std::string> runPacketFileManager(QWidget* parent, Configuration& configuration,
                                                const std::string& startDirectory);

class PacketFileManager : public QDialog {
    Q_OBJECT

public:
    PacketFileManager(QWidget* parent, Configuration& configuration, const std::string& startDirectory);

    const std::optional<std::string>& chosenPath() const { return chosenPath_; }
    const std::string& directory() const { return directory_; }

private:
    void buildControls();
    void buttonClicked(int id);
    void fillPacketList();
    void fillDirectoryList();
    void changeDirectory(QListWidgetItem* item);
    void setOrder(PacketOrder order);
    // The full path of the selected packet; nothing (after telling the
    // user `nothingMarked`) when no line is selected.
    std::optional<std::string> selectedPath(const char* nothingMarked);
    void openSelected();
    void deleteSelected();
    void renameSelected();

    Configuration& configuration_;
    BoardNames boards_;
    std::string directory_;
    std::optional<std::string> chosenPath_;

    QLabel* path_ = nullptr;
    QListWidget* packets_ = nullptr;
    QListWidget* directories_ = nullptr;
};

} // namespace falvor
