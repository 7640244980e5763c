#include "vamctl/control_window.h"

#include "platform/ui/vga_colours.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vamctl {
namespace {

using namespace platform::vga;

const QColor activeCaption = navy;
constexpr int keyboardStep = 8;
constexpr int smallestTrackedSize = 8;

bool hasCaption(std::uint32_t style)
{
    return (style & platform::WS_CAPTION) == platform::WS_CAPTION;
}

} // namespace

FrameInsets frameInsets(std::uint32_t style)
{
    int frame = 0;
    if ((style & platform::WS_THICKFRAME) != 0)
        frame = thickFrameWidth;
    else if ((style & platform::WS_BORDER) != 0)
        frame = borderWidth;
    return {frame, frame + (hasCaption(style) ? captionHeight : 0), frame, frame};
}

ControlWindow::ControlWindow(const platform::CreateParams& params)
    : platform::ClassWindow{params}
{
    // Every control paints its whole window itself: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

QRect ControlWindow::clientRect() const
{
    const FrameInsets insets = frameInsets(style());
    return QRect{insets.left, insets.top, std::max(0, width() - insets.left - insets.right),
                 std::max(0, height() - insets.top - insets.bottom)};
}

QSize ControlWindow::windowSizeFor(QSize client) const
{
    const FrameInsets insets = frameInsets(style());
    return {client.width() + insets.left + insets.right, client.height() + insets.top + insets.bottom};
}

void ControlWindow::repaintNow()
{
    repaint();
}

platform::MessageResult ControlWindow::defaultProcedure(platform::MessageId message, platform::WParam wParam,
                                                        platform::LParam)
{
    if (message == platform::WM_NCACTIVATE) {
        captionActive_ = wParam != 0;
        update();
        return 1;
    }
    if (message != platform::WM_SYSCOMMAND)
        return 0;
    switch (wParam & 0xFFF0) {
    case SC_MOVE: startTracking(Tracking::Moving, QCursor::pos(), false); break;
    case SC_SIZE: startTracking(Tracking::Sizing, QCursor::pos(), false); break;
    case SC_MINIMIZE: minimize(); break;
    case SC_RESTORE: restore(); break;
    case SC_CLOSE: close(); break;
    default: break;
    }
    return 0;
}

QRect ControlWindow::captionRect() const
{
    if (!hasCaption(style()) || iconic_)
        return {};
    const FrameInsets insets = frameInsets(style());
    return QRect{insets.left, insets.top - captionHeight, width() - insets.left - insets.right, captionHeight - 1};
}

QRect ControlWindow::systemBoxRect() const
{
    const QRect caption = captionRect();
    if (caption.isEmpty() || (style() & platform::WS_SYSMENU) == 0)
        return {};
    return QRect{caption.left(), caption.top(), caption.height(), caption.height()};
}

QRect ControlWindow::minimizeBoxRect() const
{
    const QRect caption = captionRect();
    if (caption.isEmpty() || (style() & platform::WS_MINIMIZEBOX) == 0)
        return {};
    return QRect{caption.right() + 1 - caption.height(), caption.top(), caption.height(), caption.height()};
}

void ControlWindow::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    if (iconic_) {
        paintIcon(painter);
        return;
    }
    paintFrame(painter);
    const QRect client = clientRect();
    painter.save();
    painter.translate(client.topLeft());
    painter.setClipRect(QRect{QPoint{0, 0}, client.size()});
    paintClient(painter);
    painter.restore();
}

void ControlWindow::paintFrame(QPainter& painter) const
{
    const std::uint32_t s = style();
    const QRect whole = rect();
    if ((s & platform::WS_THICKFRAME) != 0) {
        painter.fillRect(whole, black);
        painter.fillRect(whole.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth), lightGray);
    } else if ((s & platform::WS_BORDER) != 0) {
        painter.fillRect(whole, black);
    }
    const QRect caption = captionRect();
    if (caption.isEmpty())
        return;
    painter.fillRect(caption, captionActive_ ? activeCaption : white);
    painter.fillRect(QRect{caption.left(), caption.bottom() + 1, caption.width(), 1}, black);
    QRect title = caption;
    const QRect box = systemBoxRect();
    if (!box.isEmpty()) {
        // A gray box with a short white bar, as on a system-menu button.
        painter.fillRect(box, lightGray);
        painter.fillRect(QRect{box.right() + 1, box.top(), 1, box.height()}, black);
        const QRect bar{box.left() + 2, box.center().y() - 1, box.width() - 4, 3};
        painter.fillRect(bar, black);
        painter.fillRect(bar.adjusted(1, 1, -1, -1), white);
        title.setLeft(box.right() + 2);
    }
    const QRect minimizeBox = minimizeBoxRect();
    if (!minimizeBox.isEmpty()) {
        painter.fillRect(minimizeBox, lightGray);
        painter.fillRect(QRect{minimizeBox.left() - 1, minimizeBox.top(), 1, minimizeBox.height()}, black);
        const QPoint c = minimizeBox.center();
        for (int row = 0; row < 4; ++row)
            painter.fillRect(QRect{c.x() - 3 + row, c.y() - 1 + row, 7 - 2 * row, 1}, black);
        title.setRight(minimizeBox.left() - 2);
    }
    QFont font = painter.font();
    font.setPixelSize(caption.height() - 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(captionActive_ ? white : black);
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
}

void ControlWindow::paintIcon(QPainter& painter) const
{
    const QImage icon = iconImage();
    if (icon.isNull()) {
        painter.fillRect(rect(), lightGray);
        painter.setPen(black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.drawImage(rect(), icon);
    }
}

void ControlWindow::showSystemMenu()
{
    auto* menu = new QMenu{this};
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const SystemMenuItem& item : systemMenu_.items()) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        const bool onlyWhenIconic = item.command == SC_RESTORE;
        const bool onlyWhenOpen = item.command == SC_SIZE || item.command == SC_MINIMIZE;
        action->setEnabled(onlyWhenIconic ? iconic_ : !(onlyWhenOpen && iconic_));
        const std::uint32_t command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { procedure(platform::WM_SYSCOMMAND, command, 0); });
    }
    const QPoint at = iconic_ ? QPoint{0, height()} : systemBoxRect().bottomLeft() + QPoint{0, 2};
    menu->popup(mapToGlobal(at));
}

void ControlWindow::startTracking(Tracking tracking, QPoint globalAt, bool byDrag)
{
    if (iconic_ && tracking == Tracking::Sizing)
        return;
    tracking_ = tracking;
    trackedByDrag_ = byDrag;
    trackStart_ = globalAt;
    trackGeometry_ = geometry();
    trackRestore_ = geometry();
    raise();
    setMouseTracking(true);
    if (isVisible()) {
        grabMouse();
        grabKeyboard();
    }
}

void ControlWindow::endTracking(bool keep)
{
    if (tracking_ == Tracking::None)
        return;
    tracking_ = Tracking::None;
    setMouseTracking(false);
    releaseMouse();
    releaseKeyboard();
    if (!keep)
        setGeometry(trackRestore_);
}

void ControlWindow::minimize()
{
    if (iconic_)
        return;
    restoredGeometry_ = geometry();
    iconic_ = true;
    setGeometry(QRect{restoredGeometry_.topLeft(), QSize{iconSize, iconSize}});
    update();
}

void ControlWindow::restore()
{
    if (!iconic_)
        return;
    iconic_ = false;
    setGeometry(restoredGeometry_);
    update();
}

bool ControlWindow::mouseOnFrame(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (iconic_) {
        showSystemMenu();
        return true;
    }
    if (clientRect().contains(at))
        return false;
    raise();
    if (systemBoxRect().contains(at))
        showSystemMenu();
    else if (minimizeBoxRect().contains(at))
        procedure(platform::WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (captionRect().contains(at))
        startTracking(Tracking::Moving, event->globalPosition().toPoint(), true);
    else if ((style() & platform::WS_THICKFRAME) != 0)
        startTracking(Tracking::Sizing, event->globalPosition().toPoint(), true);
    return true;
}

void ControlWindow::mousePressEvent(QMouseEvent* event)
{
    if (tracking_ != Tracking::None) {
        endTracking(true);
        return;
    }
    if (event->button() != Qt::LeftButton || mouseOnFrame(event))
        return;
    clientMouse(MouseAction::Down, event->position().toPoint() - clientRect().topLeft());
}

void ControlWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (iconic_) {
        procedure(platform::WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    if (clientRect().contains(event->position().toPoint()))
        clientMouse(MouseAction::DoubleClick, event->position().toPoint() - clientRect().topLeft());
}

void ControlWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (tracking_ == Tracking::None) {
        clientMouse(MouseAction::Move, event->position().toPoint() - clientRect().topLeft());
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - trackStart_;
    if (tracking_ == Tracking::Moving)
        move(trackGeometry_.topLeft() + delta);
    else
        resize(std::max(smallestTrackedSize, trackGeometry_.width() + delta.x()),
               std::max(smallestTrackedSize, trackGeometry_.height() + delta.y()));
}

void ControlWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (tracking_ != Tracking::None) {
        // A drag of the caption or frame ends with the button; a move
        // chosen from the menu ends with the next click.
        if (trackedByDrag_ && event->button() == Qt::LeftButton)
            endTracking(true);
        return;
    }
    if (event->button() == Qt::LeftButton)
        clientMouse(MouseAction::Up, event->position().toPoint() - clientRect().topLeft());
}

void ControlWindow::keyPressEvent(QKeyEvent* event)
{
    if (tracking_ == Tracking::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-keyboardStep, 0}; break;
    case Qt::Key_Right: step = {keyboardStep, 0}; break;
    case Qt::Key_Up: step = {0, -keyboardStep}; break;
    case Qt::Key_Down: step = {0, keyboardStep}; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: endTracking(true); return;
    case Qt::Key_Escape: endTracking(false); return;
    default: return;
    }
    if (tracking_ == Tracking::Moving)
        trackGeometry_.translate(step);
    else
        trackGeometry_.setSize(QSize{std::max(smallestTrackedSize, trackGeometry_.width() + step.x()),
                                     std::max(smallestTrackedSize, trackGeometry_.height() + step.y())});
    setGeometry(trackGeometry_);
    trackStart_ = QCursor::pos();
}

} // namespace vamctl
