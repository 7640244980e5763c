#include "platform/ui/user_dialogs.h"

#include "platform/ui/qt_user_dialogs.h"

namespace platform {
namespace {

UserDialogs* installed = nullptr;

} // namespace

UserDialogs& userDialogs()
{
    static QtUserDialogs real;
    return installed ? *installed : real;
}

void setUserDialogs(UserDialogs* dialogs)
{
    installed = dialogs;
}

Answer messageBox(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                  MessageButtons buttons)
{
    return userDialogs().messageBox(parent, {caption, text, icon, buttons});
}

int execDialog(QDialog& dialog)
{
    return userDialogs().execDialog(dialog);
}

void beep()
{
    userDialogs().beep();
}

} // namespace platform
