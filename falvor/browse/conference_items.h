#pragma once

// The lines of a conference list, combo box or message index and the value
// kept with each (a conference table position, a message number). Texts and values live here, in our own
// arrays; the Qt control only asks for them to draw. Any number of lines,
// of any length.

#include <QAbstractListModel>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace falvor {

class ConferenceItems : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Appends a line (CP437 bytes); answers its position.
    int addLine(std::string text);
    void setLineData(int line, std::uint32_t value);
    // A line's text replaced in place, its value kept.
    void setLineText(int line, std::string text);
    // 0 for a position without a line.
    std::uint32_t lineData(int line) const;
    // The first line carrying the value.
    std::optional<int> findLineData(std::uint32_t value) const;
    void clearLines();
    int lineCount() const { return static_cast<int>(text_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> text_;
    std::vector<std::uint32_t> data_;
};

} // namespace falvor
