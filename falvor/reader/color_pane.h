#pragma once

// The read window's coloured view of a message: the text of the shared
// buffer in the reader font, quote lines in the quote colour, at most 90
// characters a line, scrolled a line at a time.

#include "falvor/reader/pane_lines.h"
#include "platform/ui/cell_text.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace falvor {

class TextBuffer;

struct PaneColours {
    QColor text;
    QColor quote;
    QColor background;
};

class ColorPane : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Asked at every paint, so colour changes show at the next one.
    using ColourSource = std::function<PaneColours()>;

    ColorPane(QWidget* parent, ColourSource colours);

    // Takes a copy of the buffer's text and repaints.
    void loadText(const TextBuffer& buffer);
    // Puts the pane's text back into the buffer.
    void storeText(TextBuffer& buffer) const;

    void scrollToTop();
    void scrollLines(int lines);
    void scrollPages(int pages);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    int topLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void measureFont();
    void updateScroller();
    int visibleLines() const;
    // How far down the viewport the lines from the top line reach.
    int coveredHeight() const;

    ColourSource colours_;
    std::string text_;
    bool utf8_ = false;           // text_ is UTF-8, not code page 437
    std::vector<PaneLine> lines_; // views into text_
    std::vector<QString> shown_;  // each line as drawn, made once per message
    platform::CellText cells_;
    int lineHeight_ = 1;
    int indent_ = 0; // one character cell
    int ascent_ = 0;
};

} // namespace falvor
