#pragma once

#include "platform/ui/user_dialogs.h"

namespace platform {

// The real dialogs: QMessageBox, QFileDialog, QFontDialog, QPrintDialog.
class QtUserDialogs final : public UserDialogs {
public:
    Answer messageBox(QWidget* parent, const MessageBoxRequest& request) override;
    int execDialog(QDialog& dialog) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, bool fixedPitchOnly) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void beep() override;
};

} // namespace platform
