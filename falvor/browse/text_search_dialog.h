#pragma once

// "Text Search" (SEARCHMSG): asks for the string to search the packet for.

#include <QDialog>

namespace falvor {

class TextSearchDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int searchStringId = 102;

    explicit TextSearchDialog(QWidget* parent);

    QString searchString() const;
};

} // namespace falvor
