#pragma once

// "Twit Lists": edits the three twit files of the program directory. Add
// asks for an entry and puts it at the top of its list; Delete removes the
// selected line; OK writes the three files (an emptied list deletes its
// file); Esc or the close box leaves them as they were.

#include <QDialog>

#include <string>

class QListWidget;

namespace falvor {

enum class TwitField;

class TwitListsDialog : public QDialog {
    Q_OBJECT

public:
    // Control ids: the list of each field, its Add and its Delete button.
    static constexpr int kToList = 101;
    static constexpr int kFromList = 102;
    static constexpr int kSubjectList = 103;
    static constexpr int kToAdd = 104;
    static constexpr int kFromAdd = 105;
    static constexpr int kSubjectAdd = 106;
    static constexpr int kToDelete = 107;
    static constexpr int kFromDelete = 108;
    static constexpr int kSubjectDelete = 109;
    static constexpr int kOk = 1;

    TwitListsDialog(QWidget* parent, std::string programDirectory);

private:
    QListWidget* list(TwitField field) const;
    void buttonClicked(int id);
    void addEntry(TwitField field);
    void deleteEntry(TwitField field);
    void save();

    std::string programDirectory_;
};

} // namespace falvor
