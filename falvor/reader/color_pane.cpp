#include "falvor/reader/color_pane.h"

#include "falvor/reader/decoded_text.h"
#include "falvor/reader/text_buffer.h"
#include "platform/ui/cached_scroll_bar.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace falvor {

ColorPane::ColorPane(QWidget* parent, ColourSource colours)
    : QAbstractScrollArea{parent}
    , colours_{std::move(colours)}
{
    setVerticalScrollBar(new platform::CachedScrollBar{Qt::Vertical});
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::Box);
    // The paint fills the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    measureFont();
    updateScroller();
}

// Only the lines the old text covered and the new one covers are drawn
// again: below them the pane is blank either way.
void ColorPane::loadText(const TextBuffer& buffer)
{
    const int coveredBefore = coveredHeight();
    text_.assign(buffer.text());
    utf8_ = buffer.utf8();
    lines_ = paneLines(text_);
    shown_.clear();
    shown_.reserve(lines_.size());
    for (const PaneLine& line : lines_)
        shown_.push_back(decodedText(line.text, utf8_));
    updateScroller();
    viewport()->update(0, 0, viewport()->width(), std::max(coveredBefore, coveredHeight()));
}

void ColorPane::storeText(TextBuffer& buffer) const
{
    buffer.assign(text_);
    buffer.setUtf8(utf8_);
}

void ColorPane::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

void ColorPane::scrollLines(int lines)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
}

void ColorPane::scrollPages(int pages)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pages * verticalScrollBar()->pageStep());
}

int ColorPane::topLine() const
{
    return verticalScrollBar()->value();
}

// The lines the viewport shows, the last maybe in part.
int ColorPane::visibleLines() const
{
    return viewport()->height() / lineHeight_ + 1;
}

// The full width, since a glyph the font lacks may be drawn wider than its
// cell, and a line more for glyphs that hang below their own line.
int ColorPane::coveredHeight() const
{
    const int shown = std::clamp(lineCount() - topLine(), 0, visibleLines());
    return (shown + 1) * lineHeight_;
}

void ColorPane::measureFont()
{
    const QSize cell = platform::characterCell(font());
    lineHeight_ = std::max(1, cell.height());
    indent_ = cell.width();
    ascent_ = QFontMetrics{font()}.ascent();
    cells_ = platform::CellText{font()};
}

void ColorPane::updateScroller()
{
    auto* scroller = verticalScrollBar();
    scroller->setSingleStep(1);
    scroller->setPageStep(std::max(1, viewport()->height() / lineHeight_));
    scroller->setRange(0, lineCount() + 1);
}

void ColorPane::paintEvent(QPaintEvent*)
{
    // Asked anew, so colours changed in the options take effect here.
    const auto colours = colours_();
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), colours.background);
    const int first = topLine();
    const int end = std::min(lineCount(), first + visibleLines());
    for (int index = std::max(first, 0); index < end; ++index) {
        const auto line = static_cast<std::size_t>(index);
        painter.setPen(lines_[line].quote ? colours.quote : colours.text);
        cells_.draw(painter, QPoint{indent_, (index - first) * lineHeight_ + ascent_}, shown_[line]);
    }
}

void ColorPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScroller();
}

void ColorPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureFont();
        updateScroller();
        viewport()->update();
    }
}

void ColorPane::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace falvor
