#pragma once

// The owner-drawn list of conference lines (and of the message index's
// lines). Its texts and values are kept
// in ConferenceItems; the view draws them with ConferenceItemDelegate.
// Selections made by the program stay quiet; only the user's own moves are
// reported.

#include "falvor/browse/conference_items.h"

#include <QListView>

#include <cstdint>
#include <optional>
#include <string>

namespace falvor {

class ConferenceListBox : public QListView {
    Q_OBJECT

public:
    explicit ConferenceListBox(QWidget* parent = nullptr);

    int addLine(std::string text) { return items_->addLine(std::move(text)); }
    void setLineData(int line, std::uint32_t value) { items_->setLineData(line, value); }
    void setLineText(int line, std::string text) { items_->setLineText(line, std::move(text)); }
    std::uint32_t lineData(int line) const { return items_->lineData(line); }
    std::optional<int> findLineData(std::uint32_t value) const { return items_->findLineData(value); }
    void clearLines();
    int lineCount() const { return items_->lineCount(); }
    QString lineText(int line) const;

    std::optional<int> selectedLine() const;
    // Selects the line (and makes it current) without reporting it.
    void selectLine(int line);

signals:
    // The user selected another line (nothing when -1).
    void selectionMoved(int line);
    // A double click on a line, or Enter.
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ConferenceItems* items_;
    bool quiet_ = false;
};

} // namespace falvor
