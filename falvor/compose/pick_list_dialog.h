#pragma once

// The pick-list editors, EDITPICK (names, subjects) and LARGEPICK (tag
// lines), both "Edit Pick List": the entries of one list, kept sorted, to
// add, delete and edit. OK writes the file, any other way out leaves it.
// GETSTRING ("Add / Edit Name") is the one-line input of Add and Edit.

#include "falvor/compose/pick_list.h"

#include <QDialog>

#include <optional>
#include <string>

namespace falvor {

class GetStringDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int textId = 102;

    explicit GetStringDialog(const std::string& text, QWidget* parent = nullptr);

    // The text typed, at most 254 characters (CP437).
    std::string text() const;
};

class PickListDialog : public QDialog {
    Q_OBJECT

public:
    enum Control : int { ListId = 102, AddId = 103, DeleteId = 104, EditId = 105 };

    PickListDialog(const std::string& programDirectory, PickListKind kind, QWidget* parent = nullptr);

    const PickList& list() const { return list_; }

private:
    void add();
    void remove();
    void edit();
    void showEntries(std::size_t selected);
    std::optional<std::size_t> selectedEntry() const;
    void complain(std::string_view text);

    PickList list_;
};

// Commands 603, 604 and 606: the editor of that list, modally. A file that
// cannot be written is reported and the editor comes back with the edits,
// so nothing typed is lost before the user gives up.
void editPickList(QWidget* parent, const std::string& programDirectory, PickListKind kind);

} // namespace falvor
