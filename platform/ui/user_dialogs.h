#pragma once

// The one seam for everything that asks the user something: message boxes,
// modal dialogs, the common dialogs and the beep. Windows call the free
// functions below; production shows real Qt dialogs, tests install a
// scripted double (scripted_dialogs.h) so nothing ever blocks.

#include "platform/base/message_icon.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
    QString caption;
    QString directory;
    QString fileName;      // proposed name
    QStringList filters;   // "Text Files (*.txt)"
    QString defaultSuffix; // "txt"
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual Answer messageBox(QWidget* parent, const MessageBoxRequest& request) = 0;
    // Runs a dialog modally and answers its result code.
    virtual int execDialog(QDialog& dialog) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, bool fixedPitchOnly) = 0;
    // Lets the user pick the printer and what to print; false on cancel.
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    virtual void beep() = 0;
};

// The installed implementation; the real dialogs unless a double is installed.
UserDialogs& userDialogs();
// Installs `dialogs` (not owned); nullptr restores the real dialogs.
void setUserDialogs(UserDialogs* dialogs);

Answer messageBox(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                  MessageButtons buttons = MessageButtons::Ok);
int execDialog(QDialog& dialog);
void beep();

} // namespace platform
