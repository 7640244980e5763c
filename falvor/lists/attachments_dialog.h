#pragma once

// "File Attachments": the user moves the packet's attached files from
// "Files in packet" to "Files to copy" (Add, Remove or a double click) and
// OK copies the chosen ones under their shown names into the target path.
// A failed copy is named and the dialog stays; success closes it.

#include "falvor/lists/attachment_list.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace falvor {

class AttachmentsDialog : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int packetList = 101;
    static constexpr int addButton = 102;
    static constexpr int removeButton = 103;
    static constexpr int copyList = 104;
    static constexpr int targetEdit = 105;

    AttachmentsDialog(QWidget* parent, std::string workDirectory, std::vector<Attachment> attachments,
                      const std::string& programDirectory);

    void accept() override;

private:
    QListWidget* list(int id) const;
    void moveSelected(int from, int to);
    void moveItem(QListWidgetItem* item, int to);

    std::string workDirectory_;
    std::vector<Attachment> attachments_;
};

} // namespace falvor
