#pragma once

// Dialogs with numbered controls: each control carries its numeric id, and
// dialog code finds its controls by id (edit 102, list 151, button 1).

#include <QWidget>

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace platform {

void setControlId(QWidget* control, int id);
// The control's id; 0 when it has none.
int controlId(const QWidget* control);

// The first descendant of `parent` with that id, or nullptr.
QWidget* findControl(const QWidget* parent, int id);

template<typename T>
T* findControl(const QWidget* parent, int id)
{
    return qobject_cast<T*>(findControl(parent, id));
}

// Calls `clicked` with the id of each numbered button of `parent` when it
// is clicked: a dialog answers its buttons by id, as it answers commands.
void connectNumberedButtons(QWidget* parent, std::function<void(int id)> clicked);

// The texts of a dialog's OK and Cancel buttons, mnemonics included: each
// dialog shows the ones it names.
struct OkCancelTexts {
    const char* ok = "OK";
    const char* cancel = "Cancel";
};

// OK (id 1) and Cancel (id 2) buttons that accept and reject `dialog`; the
// caller places the box in its layout. The dialog's edits take no Alt keys
// (alt_key_guard.h).
QDialogButtonBox* addOkCancelButtons(QDialog* dialog, OkCancelTexts texts = {});
// The same with OK alone, for a dialog that Esc or its close box cancels.
QDialogButtonBox* addOkButton(QDialog* dialog, const char* text = "OK");

} // namespace platform
