#pragma once

// The read window's message text: read-only text in the reader font,
// wrapped at the view's width, with a vertical scroller when it is
// longer than the view, mouse selection and copying. Drawn row by row in
// character cells: a general text editor spends most of a message step
// laying out and shaping text this view never needs.

#include "falvor/reader/text_rows.h"
#include "platform/ui/cell_text.h"

#include <QAbstractScrollArea>
#include <QString>

#include <cstddef>
#include <vector>

namespace falvor {

class MessageTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MessageTextView(QWidget* parent = nullptr);

    // Replaces the text (line feeds end lines), clears the selection and
    // scrolls to the top.
    void setText(QString text);
    const QString& text() const { return text_; }

    bool hasSelection() const { return anchor_ != caret_; }
    QString selectedText() const;
    void selectAll();
    // The selection to the clipboard; nothing happens without one.
    void copy() const;

    // The first row shown; the scroller counts rows.
    int topRow() const;
    int rowCount() const { return static_cast<int>(rows_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void measureFont();
    void rewrap();
    void updateScroller();
    std::u16string_view rowText(std::size_t row) const;
    // The text offset nearest to a point of the viewport.
    std::size_t offsetAt(QPoint point) const;
    void select(std::size_t anchor, std::size_t caret);
    void offerPrimarySelection() const;
    int visibleRows() const;
    // How far down the viewport the rows from the top row reach.
    int coveredHeight() const;

    QString text_;
    std::vector<TextRow> rows_;
    platform::CellText cells_;
    int rowHeight_ = 14;
    int ascent_ = 11;
    // The selection runs between the two, in either order.
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool selecting_ = false;
};

} // namespace falvor
