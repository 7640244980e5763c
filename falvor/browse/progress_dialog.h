#pragma once

// A modeless dialog that shows how far a long piece of work has come, with
// a Cancel button that stops it and an OK button that closes it once the
// work has ended. The work runs on the interface's own thread and calls
// `setText`, which lets pending events run, so Cancel is heard meanwhile.
// The dialog deletes itself when closed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace falvor {

class ProgressDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int mainTextId = 901;
    static constexpr int labelId = 902;
    static constexpr int progressId = 903;

    ProgressDialog(QWidget* parent, const QString& caption, const QString& initialText, const QString& cancelledText);

    // Sets a control's text, then runs the events waiting.
    void setText(int id, const QString& text);
    // Runs the events waiting: the Cancel button, and other windows' paints.
    void processPendingEvents();
    // The work ended: shows `text` and offers OK.
    void finish(const QString& text);
    // Not cancelled and not finished.
    bool running() const { return running_; }

    // Cancel, Escape and the window's close box cancel while the work runs
    // and close the dialog once it has ended.
    void reject() override;

private:
    void showEnded(const QString& text);

    QString cancelledText_;
    bool running_ = true;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace falvor
