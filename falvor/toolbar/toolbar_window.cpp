#include "falvor/toolbar/toolbar_window.h"

#include "falvor/resources/resources.h"
#include "falvor/toolbar/toolbar_data.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/mdi.h"
#include "platform/ui/window_messages.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace falvor {
namespace {

constexpr QRgb LightGray = 0xFFC0C0C0;
constexpr QSize DefaultFaceSize{20, 20};
// The tools start this far into the client area.
constexpr QPoint FirstToolAt{2, 2};
// Where the window goes in its parent: its border just outside the
// client area.
constexpr QPoint WindowOrigin{-1, -1};
// What the layout adds to the size of the tools: the start offset, the
// margin after the last tool and the border.
constexpr int LayoutMinimum = 5;
constexpr int LayoutMargin = 8;
// The hint message's lParam that clears the hint.
constexpr platform::LParam ClearHint = 10;

// A face as an opaque picture on the button's light gray.
QImage loadFace(int bitmap)
{
    const QPixmap picture = loadBitmap(bitmap);
    if (picture.isNull())
        return {};
    QImage face{picture.size(), QImage::Format_RGB32};
    face.fill(LightGray);
    QPainter painter{&face};
    painter.drawPixmap(0, 0, picture);
    return face;
}

} // namespace

ToolbarWindow::ToolbarWindow(const QString& resourceName, ToolbarOrientation orientation,
                             platform::WindowHandle frame, platform::CommandDispatcher& commands, QWidget* parent)
    : QWidget{parent}
    , resourceName_{resourceName}
    , orientation_{orientation}
    , frame_{frame}
{
    platform::setWindowClassName(this, QStringLiteral("OWLToolbar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(1, 1, 1, 1); // the border
    readResource();
    followCommands(commands);
    setOrientation(orientation);
}

void ToolbarWindow::readResource()
{
    const std::optional<QByteArray> bytes = loadToolbarData(resourceName_);
    if (!bytes) {
        failed_ = true;
        return;
    }
    const ToolbarData data = parseToolbarData(
        {reinterpret_cast<const std::uint8_t*>(bytes->constData()), static_cast<std::size_t>(bytes->size())});

    std::vector<QImage> faces;
    for (const ToolbarRecord& record : data.records)
        faces.push_back(record.isSpacer() ? QImage{} : loadFace(record.face));

    // A face that does not load leaves a blank button the size of its
    // neighbours, so the command stays within reach.
    const auto loaded = std::find_if(faces.begin(), faces.end(), [](const QImage& face) { return !face.isNull(); });
    const QSize blankSize = loaded == faces.end() ? DefaultFaceSize : loaded->size();

    for (std::size_t i = 0; i < data.records.size(); ++i) {
        const ToolbarRecord& record = data.records[i];
        if (record.isSpacer()) {
            tools_.push_back(std::make_unique<ToolSpacer>(record.command));
            continue;
        }
        QImage face = faces[i];
        if (face.isNull()) {
            face = QImage{blankSize, QImage::Format_RGB32};
            face.fill(LightGray);
        }
        tools_.push_back(std::make_unique<ToolButton>(face, record.command));
    }
}

void ToolbarWindow::followCommands(platform::CommandDispatcher& commands)
{
    std::set<int> followed;
    for (const auto& tool : tools_) {
        const ToolButton* button = tool->asButton();
        if (button == nullptr || !followed.insert(button->command()).second)
            continue;
        const int command = button->command();
        QAction* action = commands.action(command);
        enableTool(command, action->isEnabled());
        connect(action, &QAction::changed, this, [this, action, command] { enableTool(command, action->isEnabled()); });
    }
}

void ToolbarWindow::setOrientation(ToolbarOrientation orientation)
{
    orientation_ = orientation;
    QSize requested{LayoutMinimum, LayoutMinimum};
    QPoint at = FirstToolAt;
    for (const auto& tool : tools_) {
        tool->placeAt(at);
        const QSize extent = tool->extent();
        if (orientation_ == ToolbarOrientation::Horizontal) {
            at.rx() += extent.width();
            requested.setHeight(std::max(requested.height(), extent.height()));
        } else {
            at.ry() += extent.height();
            requested.setWidth(std::max(requested.width(), extent.width()));
        }
    }
    requested += QSize{LayoutMargin, LayoutMargin};
    setGeometry(QRect{WindowOrigin, requested});
    update();
}

void ToolbarWindow::enableTool(int command, bool enabled)
{
    for (const auto& tool : tools_) {
        ToolButton* button = tool->asButton();
        if (button == nullptr || button->command() != command)
            continue;
        if (button->setEnabled(enabled))
            update(toWidget(button->paintedRect()));
        return;
    }
}

platform::MessageResult ToolbarWindow::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                     platform::LParam lParam)
{
    if (message == platform::WM_TOOLBARLAYOUT && lParam != 0)
        fitInto(*reinterpret_cast<QRect*>(lParam), wParam != 0);
    return 0;
}

void ToolbarWindow::fitInto(QRect& area, bool move)
{
    const int areaRight = area.x() + area.width(); // first column past the area
    const QRect own = geometry();

    if (orientation_ == ToolbarOrientation::Horizontal) {
        // Across the whole area, one pixel beyond it on either side.
        const int wantedWidth = areaRight + 1 - WindowOrigin.x();
        if (move && own.width() != wantedWidth)
            setGeometry(QRect{WindowOrigin, QSize{wantedWidth, own.height()}});
        const int toolbarBottom = geometry().y() + geometry().height();
        if (area.top() < toolbarBottom)
            area.setTop(toolbarBottom);
        return;
    }

    // Down the whole height, one pixel beyond it at both ends, against the
    // chosen side.
    QRect wanted{0, area.y() - 1, own.width(), area.height() + 2};
    wanted.moveLeft(orientation_ == ToolbarOrientation::Left ? area.x() - 1 : areaRight + 1 - own.width());
    if (move && wanted != own)
        setGeometry(wanted);
    const QRect now = geometry();
    if (orientation_ == ToolbarOrientation::Left) {
        const int toolbarRight = now.x() + now.width();
        if (area.left() < toolbarRight)
            area.setLeft(toolbarRight);
    } else if (areaRight > now.x()) {
        area.setRight(now.x() - 1);
    }
}

void ToolbarWindow::paintEvent(QPaintEvent*)
{
    QImage client{contentsRect().size(), QImage::Format_RGB32};
    client.fill(LightGray);
    {
        QPainter painter{&client};
        painter.fillRect(0, 0, client.width(), 1, Qt::white);
    }
    for (const auto& tool : tools_)
        if (const ToolButton* button = tool->asButton())
            button->paint(client);

    QPainter painter{this};
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(contentsRect().topLeft(), client);
}

void ToolbarWindow::mousePressEvent(QMouseEvent* event)
{
    ToolButton* button = buttonAt(toClient(event->position()));
    if (event->button() == Qt::LeftButton) {
        captured_ = button;
        if (captured_ != nullptr && captured_->isEnabled())
            showPressed(*captured_, true);
    } else if (event->button() == Qt::RightButton && button != nullptr) {
        platform::postMessage(frame_, platform::WM_COMMANDHINT, static_cast<platform::WParam>(button->command()), 0);
    }
}

void ToolbarWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (captured_ == nullptr)
        return;
    const bool over = captured_->contains(toClient(event->position()));
    if (over && captured_->isEnabled() && !captured_->isPressed())
        showPressed(*captured_, true);
    else if (!over && captured_->isPressed())
        showPressed(*captured_, false);
}

void ToolbarWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Qt hands the release to the window that saw the press, wherever
        // the pointer went, so the hint is always cleared.
        platform::postMessage(frame_, platform::WM_COMMANDHINT, 0, ClearHint);
        return;
    }
    if (event->button() != Qt::LeftButton || captured_ == nullptr)
        return;
    ToolButton& button = *std::exchange(captured_, nullptr);
    const bool over = button.contains(toClient(event->position()));
    if (button.isPressed())
        showPressed(button, false);
    if (over && button.isEnabled())
        platform::postMessage(frame_, platform::WM_COMMAND, static_cast<platform::WParam>(button.command()), 0);
}

ToolButton* ToolbarWindow::buttonAt(QPoint client) const
{
    for (const auto& tool : tools_)
        if (ToolButton* button = tool->asButton(); button != nullptr && button->contains(client))
            return button;
    return nullptr;
}

QPoint ToolbarWindow::toClient(QPointF widgetPoint) const
{
    return widgetPoint.toPoint() - contentsRect().topLeft();
}

QRect ToolbarWindow::toWidget(QRect client) const
{
    return client.translated(contentsRect().topLeft());
}

void ToolbarWindow::showPressed(ToolButton& button, bool pressed)
{
    button.setPressed(pressed);
    repaint(toWidget(button.paintedRect()));
}

} // namespace falvor
