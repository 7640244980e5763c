#include "falvor/reader/color_pane.h"

#include "falvor/reader/text_buffer.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace falvor {

ColorPane::ColorPane(QWidget* parent, ColourSource colours) : QAbstractScrollArea{parent}, colours_{std::move(colours)}
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::Box);
    updateScroller();
}

void ColorPane::loadText(const TextBuffer& buffer)
{
    text_.assign(buffer.text());
    lines_ = paneLines(text_);
    updateScroller();
    viewport()->update();
}

void ColorPane::storeText(TextBuffer& buffer) const
{
    buffer.assign(text_);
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

int ColorPane::lineHeight() const
{
    return std::max(1, platform::characterCell(font()).height());
}

void ColorPane::updateScroller()
{
    auto* scroller = verticalScrollBar();
    scroller->setSingleStep(1);
    scroller->setPageStep(std::max(1, viewport()->height() / lineHeight()));
    scroller->setRange(0, lineCount() + 1);
}

void ColorPane::paintEvent(QPaintEvent*)
{
    // Asked anew, so colours changed in the options take effect here.
    const auto colours = colours_();
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), colours.background);
    painter.setFont(font());
    QFontMetrics metrics{font()};
    const int height = lineHeight();
    const int x = platform::characterCell(font()).width();
    const int first = topLine();
    const int visible = viewport()->height() / height + 1;
    const int end = std::min(lineCount(), first + visible);
    for (int index = std::max(first, 0); index < end; ++index) {
        const auto& line = lines_[static_cast<std::size_t>(index)];
        painter.setPen(line.quote ? colours.quote : colours.text);
        painter.drawText(QPoint{x, (index - first) * height + metrics.ascent()}, platform::fromCp437(line.text));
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
        updateScroller();
        viewport()->update();
    }
}

void ColorPane::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace falvor
