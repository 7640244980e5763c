#include "falvor/reader/ansi_viewer.h"

#include "falvor/reader/ansi_interpreter.h"
#include "falvor/reader/ansi_palette.h"
#include "falvor/resources/command_ids.h"
#include "falvor/resources/resources.h"
#include "platform/base/cp437.h"
#include "platform/ui/mdi.h"
#include "platform/ui/oem_font.h"

#include <QBrush>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace falvor {
namespace {

// A new viewer asks for a screen of this many rows.
constexpr int screenRows = 25;

// The block characters of the OEM font fill their cells edge to edge, so
// pictures built of them show no seams; a screen font's glyphs stop short
// of the cell. They are painted as the parts of the cell they cover.
enum : unsigned char {
    lightShade = 0xB0,
    mediumShade = 0xB1,
    darkShade = 0xB2,
    fullBlock = 0xDB,
    lowerHalf = 0xDC,
    leftHalf = 0xDD,
    rightHalf = 0xDE,
    upperHalf = 0xDF,
};

std::optional<QBrush> blockBrush(unsigned char character, const QColor& colour)
{
    switch (character) {
    case lightShade:
        return QBrush{colour, Qt::Dense5Pattern};
    case mediumShade:
        return QBrush{colour, Qt::Dense4Pattern};
    case darkShade:
        return QBrush{colour, Qt::Dense3Pattern};
    case fullBlock:
    case lowerHalf:
    case leftHalf:
    case rightHalf:
    case upperHalf:
        return QBrush{colour};
    default:
        return std::nullopt;
    }
}

bool paintedAsBlock(unsigned char character)
{
    return blockBrush(character, {}).has_value();
}

QRect blockPart(unsigned char character, const QRect& cell)
{
    switch (character) {
    case lowerHalf:
        return cell.adjusted(0, cell.height() / 2, 0, 0);
    case upperHalf:
        return cell.adjusted(0, 0, 0, -(cell.height() - cell.height() / 2));
    case leftHalf:
        return cell.adjusted(0, 0, -(cell.width() - cell.width() / 2), 0);
    case rightHalf:
        return cell.adjusted(cell.width() / 2, 0, 0, 0);
    default:
        return cell;
    }
}

QChar shownCharacter(unsigned char character)
{
    // The screen shows NUL as a blank cell.
    return character == 0 ? QLatin1Char(' ') : QChar{static_cast<char16_t>(platform::cp437ToUnicode(character))};
}

} // namespace

AnsiViewer::AnsiViewer(AnsiViewerHost& host, std::string path, AnsiGrid grid, QWidget* parent)
    : QAbstractScrollArea{parent}
    , host_{host}
    , path_{std::move(path)}
    , grid_{std::move(grid)}
    , version_{versionOf(path_)}
    , cells_{platform::oemFixedFont()}
{
    setWindowIcon(loadIcon(QStringLiteral("ANSI")));
    setFont(platform::oemFixedFont());
    const QSize cell = platform::characterCell(font());
    charWidth_ = cell.width();
    lineHeight_ = cell.height();
    ascent_ = QFontMetrics{font()}.ascent();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    platform::followMdiActivation(this, [this] { host_.enterAnsiState(); });
    updateScroller();
}

AnsiViewer* AnsiViewer::open(QMdiArea& area, AnsiViewerHost& host, const QString& title, const std::string& path)
{
    std::optional<AnsiGrid> grid = readAnsiFile(path);
    if (!grid)
        return nullptr;
    auto* viewer = new AnsiViewer{host, path, std::move(*grid)};
    viewer->setWindowTitle(title);
    QMdiSubWindow* frame = platform::addMdiChild(area, viewer, QString::fromLatin1(windowClass));
    // A screen of the board's size, as far as the area has room.
    const QSize screen{AnsiGrid::columns * viewer->charWidth_ + viewer->verticalScrollBar()->sizeHint().width(),
                       screenRows * viewer->lineHeight_ + viewer->horizontalScrollBar()->sizeHint().height()};
    const QSize border = frame->size() - viewer->size();
    frame->resize((screen + border).boundedTo(area.viewport()->size()));
    // Where the area put it, unless that leaves part of it out of sight.
    if (!area.viewport()->rect().contains(frame->geometry()))
        frame->move(0, 0);
    if (host.ansiMaximized())
        frame->showMaximized();
    platform::activateMdiChild(viewer);
    host.enterAnsiState();
    // A reader that opens on a picture brings itself up once its first
    // message is shown; the picture comes up after it.
    QTimer::singleShot(0, viewer, [viewer] { platform::activateMdiChild(viewer); });
    return viewer;
}

int AnsiViewer::topRow() const
{
    return verticalScrollBar()->value() + 1;
}

int AnsiViewer::leftColumn() const
{
    return horizontalScrollBar()->value() + 1;
}

bool AnsiViewer::handleCommand(int command)
{
    QScrollBar* rows = verticalScrollBar();
    switch (command) {
    case command::PageUp:
        rows->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case command::PageDown:
        rows->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case command::AnsiLineUp:
        rows->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case command::AnsiLineDown:
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case command::AnsiClose:
        platform::mdiFrame(this)->close();
        return true;
    default:
        return false;
    }
}

std::optional<AnsiViewer::FileVersion> AnsiViewer::versionOf(const std::string& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return FileVersion{written, size};
}

// The file is read again when it changed since: a later View ANSI shows in
// the viewers opened before it, as every viewer shows its file as it is.
// A file gone or unreadable leaves the picture as it was.
void AnsiViewer::rereadIfChanged()
{
    const std::optional<FileVersion> version = versionOf(path_);
    if (!version || version == version_)
        return;
    std::optional<AnsiGrid> grid = readAnsiFile(path_);
    if (!grid)
        return;
    grid_ = std::move(*grid);
    version_ = version;
    updateScroller();
}

void AnsiViewer::paintEvent(QPaintEvent* event)
{
    rereadIfChanged();
    QPainter painter{viewport()};
    painter.fillRect(event->rect(), ansiColour(TextColour::Black));
    const int top = topRow();
    const int bottom = std::min(grid_.height(), top + visibleRows());
    for (int row = top; row <= bottom; ++row) {
        const int y = (row - top) * lineHeight_;
        if (const AnsiGrid::Row* cells = grid_.row(row);
            cells != nullptr && event->rect().intersects({0, y, viewport()->width(), lineHeight_}))
            paintRow(painter, *cells, y);
    }
}

// Every cell paints its background and its blocks, then the characters
// in runs of one colour.
void AnsiViewer::paintRow(QPainter& painter, const AnsiGrid::Row& row, int y) const
{
    const int first = leftColumn() - 1;
    const auto xOf = [&](int index) { return (index - first) * charWidth_; };
    for (int index = first; index < AnsiGrid::columns; ++index) {
        const QRect cell{xOf(index), y, charWidth_, lineHeight_};
        if (row[index].background() != TextColour::Black)
            painter.fillRect(cell, ansiColour(row[index].background()));
        if (const auto brush = blockBrush(row[index].character, ansiColour(row[index].foreground())))
            painter.fillRect(blockPart(row[index].character, cell), *brush);
    }
    for (int start = first; start < AnsiGrid::columns;) {
        const TextColour colour = row[start].foreground();
        QString run;
        int end = start;
        for (; end < AnsiGrid::columns && row[end].foreground() == colour; ++end) {
            const unsigned char character = row[end].character;
            run.append(paintedAsBlock(character) ? QChar{' '} : shownCharacter(character));
        }
        painter.setPen(ansiColour(colour));
        cells_.draw(painter, QPointF(xOf(start), y + ascent_), run);
        start = end;
    }
}

void AnsiViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScroller();
}

void AnsiViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void AnsiViewer::updateScroller()
{
    QScrollBar* rows = verticalScrollBar();
    rows->setRange(0, std::max(0, grid_.height() - visibleRows()));
    rows->setPageStep(std::max(1, visibleRows()));
    rows->setSingleStep(1);
    QScrollBar* columns = horizontalScrollBar();
    columns->setRange(0, std::max(0, AnsiGrid::columns - visibleColumns()));
    columns->setPageStep(std::max(1, visibleColumns()));
    columns->setSingleStep(1);
}

int AnsiViewer::visibleRows() const
{
    return viewport()->height() / lineHeight_;
}

int AnsiViewer::visibleColumns() const
{
    return viewport()->width() / charWidth_;
}

} // namespace falvor
