#pragma once

// "Reply Options": quoting, signature and reply switches. The controls and
// what they store are the tables of reply_options_fields.h.

#include <QDialog>

namespace falvor {

class Configuration;

class ReplyOptionsDialog : public QDialog {
    Q_OBJECT

public:
    ReplyOptionsDialog(Configuration& configuration, QWidget* parent);

    // Copies every control back into the configuration.
    void accept() override;

private:
    Configuration& configuration_;
};

} // namespace falvor
