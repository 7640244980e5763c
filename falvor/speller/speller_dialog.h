#pragma once

// "Spell Check" (SPELLER): shows a word not found and offers to skip it,
// skip it for the rest of the check, replace it with typed text or a
// suggestion, add it to the personal word list, or end the check. The
// dialog ends with the id of the button pressed; Escape is "&Cancel".

#include "falvor/speller/speller_host.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace falvor {

class SpellerDialog : public QDialog {
    Q_OBJECT

public:
    // `word` and `suggestions` are CP437.
    SpellerDialog(QWidget* parent, std::string_view word, const std::vector<std::string>& suggestions);

    // What the button that ended the dialog with `result` hands on.
    WordAnswer answer(int result) const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string word_;
    QLineEdit* replacement_ = nullptr;
    QListWidget* suggestions_ = nullptr;
};

} // namespace falvor
