#pragma once

// "User Options": general, read-window and packet-management switches, the
// rubber stamp text and the three reading colours. The controls and what
// they store are the tables of user_options_fields.h.

#include <QDialog>

namespace falvor {

class Configuration;

class UserOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // `readerFont` shows the rubber stamp as it will appear in replies.
    UserOptionsDialog(Configuration& configuration, const QFont& readerFont, QWidget* parent);

    // Copies every control back into the configuration.
    void accept() override;

private:
    void enableColours();

    Configuration& configuration_;
};

} // namespace falvor
