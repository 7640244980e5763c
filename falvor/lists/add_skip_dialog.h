#pragma once

// The one-line input dialog of the twit lists: a caption, a prompt and an
// edit field that takes at most one entry's 26 characters.

#include <QDialog>

namespace falvor {

class AddSkipDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kEntry = 101;

    AddSkipDialog(QWidget* parent, const QString& caption, const QString& prompt);

    QString entry() const;
};

} // namespace falvor
