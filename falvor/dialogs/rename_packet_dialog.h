#pragma once

// "Rename QWK Packet": asks for the new name of a packet, offering one.

#include <QDialog>

namespace falvor {

class RenamePacketDialog : public QDialog {
    Q_OBJECT

public:
    RenamePacketDialog(QWidget* parent, const QString& proposedName);

    QString newName() const;
};

} // namespace falvor
