#include "falvor/reader/message_text_view.h"

#include "platform/ui/cached_scroll_bar.h"
#include "platform/ui/cell_text.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <utility>

namespace falvor {
namespace {

// Blank pixels between the frame and the text, on every side.
constexpr int margin = 4;
// Columns enough for any line the text can hold.
constexpr int unwrapped = std::numeric_limits<int>::max();

std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A row as drawn: tabs become the blanks that reach the next stop.
QString drawnRow(std::u16string_view row)
{
    QString drawn;
    drawn.reserve(static_cast<qsizetype>(row.size()));
    for (const char16_t c : row) {
        if (c == u'\t')
            drawn.append(QString(tabColumns - static_cast<int>(drawn.size()) % tabColumns, QLatin1Char(' ')));
        else
            drawn.append(QChar{c});
    }
    return drawn;
}

} // namespace

MessageTextView::MessageTextView(QWidget* parent)
    : QAbstractScrollArea{parent}
{
    setVerticalScrollBar(new platform::CachedScrollBar{Qt::Vertical});
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The paint fills the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    measureFont();
    rewrap();
}

// Only the rows the old text covered and the new one covers are drawn
// again: below them the view is blank either way.
void MessageTextView::setText(QString text)
{
    const int coveredBefore = coveredHeight();
    text_ = std::move(text);
    anchor_ = caret_ = 0;
    selecting_ = false;
    rewrap();
    verticalScrollBar()->setValue(0);
    viewport()->update(0, 0, viewport()->width(), std::max(coveredBefore, coveredHeight()));
}

QString MessageTextView::selectedText() const
{
    const auto [first, last] = std::minmax(anchor_, caret_);
    return text_.mid(static_cast<qsizetype>(first), static_cast<qsizetype>(last - first));
}

void MessageTextView::selectAll()
{
    select(0, static_cast<std::size_t>(text_.size()));
    offerPrimarySelection();
}

void MessageTextView::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

int MessageTextView::topRow() const
{
    return verticalScrollBar()->value();
}

int MessageTextView::visibleRows() const
{
    return std::max(1, (viewport()->height() - margin) / rowHeight_);
}

// The full width, since a glyph the font lacks may be drawn wider than its
// cells, and a row more for glyphs that hang below their own row.
int MessageTextView::coveredHeight() const
{
    const int shown = std::clamp(rowCount() - topRow(), 0, visibleRows() + 1);
    return margin + (shown + 1) * rowHeight_;
}

void MessageTextView::measureFont()
{
    const QFontMetricsF metrics{font()};
    cells_ = platform::CellText{font()};
    rowHeight_ = std::max(1, qRound(metrics.height()));
    ascent_ = qRound(metrics.ascent());
}

// The width is taken as if the scroller showed, so that showing or hiding
// it never changes the rows.
void MessageTextView::rewrap()
{
    const int scroller = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int usable = contentsRect().width() - scroller - 2 * margin;
    // A view without room (one never shown, or not laid out yet) leaves
    // each line one row until it has its size.
    const int columns = usable <= 0 ? unwrapped : std::max(1, static_cast<int>(usable / cells_.cellWidth()));
    rows_ = wrapRows(viewOf(text_), columns);
    updateScroller();
}

void MessageTextView::updateScroller()
{
    QScrollBar* scroller = verticalScrollBar();
    const int shown = visibleRows();
    scroller->setSingleStep(1);
    scroller->setPageStep(shown);
    scroller->setRange(0, std::max(0, rowCount() - shown));
}

std::u16string_view MessageTextView::rowText(std::size_t row) const
{
    return viewOf(text_).substr(rows_[row].start, rows_[row].length);
}

std::size_t MessageTextView::offsetAt(QPoint point) const
{
    const int row = std::clamp(topRow() + (point.y() - margin) / rowHeight_, 0, rowCount() - 1);
    const auto index = static_cast<std::size_t>(row);
    return rows_[index].start + offsetNear(rowText(index), (point.x() - margin) / cells_.cellWidth());
}

void MessageTextView::select(std::size_t anchor, std::size_t caret)
{
    if (anchor == anchor_ && caret == caret_)
        return;
    anchor_ = anchor;
    caret_ = caret;
    viewport()->update();
}

// What X11 users paste with the middle button.
void MessageTextView::offerPrimarySelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void MessageTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter{viewport()};
    const QPalette& colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Base));
    const auto [first, last] = std::minmax(anchor_, caret_);
    const int top = topRow();
    const int end = std::min(rowCount(), top + visibleRows() + 1);
    for (int index = std::max(top, 0); index < end; ++index) {
        const TextRow& row = rows_[static_cast<std::size_t>(index)];
        const int y = margin + (index - top) * rowHeight_;
        if (!event->rect().intersects({0, y, viewport()->width(), rowHeight_}))
            continue;
        const std::u16string_view text = rowText(static_cast<std::size_t>(index));
        const QString drawn = drawnRow(text);
        const QPointF baseline{double(margin), double(y + ascent_)};
        painter.setPen(colours.color(QPalette::Text));
        cells_.draw(painter, baseline, drawn);
        const std::size_t rowEnd = row.start + row.length;
        if (first == last || last <= row.start || first > rowEnd)
            continue;
        // The selected part again, over the highlight; a selection that
        // goes on past the row shows one cell more.
        const int from = columnOf(text, std::max(first, row.start) - row.start);
        const int to = columnOf(text, std::min(last, rowEnd) - row.start) + (last > rowEnd ? 1 : 0);
        const double cell = cells_.cellWidth();
        const QRectF highlight{margin + from * cell, double(y), (to - from) * cell, double(rowHeight_)};
        painter.save();
        painter.setClipRect(highlight);
        painter.fillRect(highlight, colours.color(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        cells_.draw(painter, baseline, drawn);
        painter.restore();
    }
}

void MessageTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int top = topRow();
    rewrap();
    verticalScrollBar()->setValue(top);
}

void MessageTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureFont();
        rewrap();
        viewport()->update();
    }
}

void MessageTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const std::size_t offset = offsetAt(event->position().toPoint());
    select(event->modifiers() & Qt::ShiftModifier ? anchor_ : offset, offset);
    selecting_ = true;
}

void MessageTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    // Dragging past the top or bottom edge scrolls the text along.
    const QPoint at = event->position().toPoint();
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    select(anchor_, offsetAt(at));
}

void MessageTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        offerPrimarySelection();
    }
}

void MessageTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    std::size_t start = offsetAt(event->position().toPoint());
    std::size_t end = start;
    const auto size = static_cast<std::size_t>(text_.size());
    while (start > 0 && isWordCharacter(text_[static_cast<qsizetype>(start - 1)]))
        --start;
    while (end < size && isWordCharacter(text_[static_cast<qsizetype>(end)]))
        ++end;
    select(start, end);
    offerPrimarySelection();
}

void MessageTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void MessageTextView::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace falvor
