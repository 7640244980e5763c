#pragma once

// The owner-drawn conference choice of the message header dialogs: the
// same lines and values as the conference list, kept in our own arrays, in
// a drop-down list. The closed box shows the chosen line as the list draws
// it, on the selection colours while the box has the focus.

#include "falvor/browse/conference_items.h"

#include <QComboBox>

#include <cstdint>
#include <optional>
#include <string>

namespace falvor {

class ConferenceComboBox : public QComboBox {
public:
    explicit ConferenceComboBox(QWidget* parent = nullptr);

    int addLine(std::string text) { return items_->addLine(std::move(text)); }
    void setLineData(int line, std::uint32_t value) { items_->setLineData(line, value); }
    std::uint32_t lineData(int line) const { return items_->lineData(line); }
    std::optional<int> findLineData(std::uint32_t value) const { return items_->findLineData(value); }
    void clearLines() { items_->clearLines(); }
    int lineCount() const { return items_->lineCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ConferenceItems* items_;
};

} // namespace falvor
