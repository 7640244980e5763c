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

// OK (id 1) and Cancel (id 2) buttons that accept and reject `dialog`; the
// caller places the box in its layout.
QDialogButtonBox* addOkCancelButtons(QDialog* dialog);

} // namespace platform
