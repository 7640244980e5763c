#include "falvor/shell/define_windows.h"

#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace falvor {
namespace {

constexpr int toolWidth = 220;
constexpr int toolHeight = 160;
// A sample never saved opens this large, where the system puts it, so
// there is something to take hold of.
constexpr QSize newSampleSize{400, 250};

struct SampleKind {
    SavedWindow window;
    const char* title;
};

// In the order the saved rectangles are stored.
constexpr std::array<SampleKind, 4> sampleKinds{{
    {SavedWindow::Write, "Write Message Window"},
    {SavedWindow::Conference, "Conference List Window"},
    {SavedWindow::Index, "Message Index Window"},
    {SavedWindow::Read, "Read Message Window"},
}};

// The buttons that give a sample the focus.
constexpr std::array<std::pair<int, SavedWindow>, 4> focusButtons{{
    {DefineWindows::readId, SavedWindow::Read},
    {DefineWindows::writeId, SavedWindow::Write},
    {DefineWindows::indexId, SavedWindow::Index},
    {DefineWindows::conferenceId, SavedWindow::Conference},
}};

struct ToolButton {
    int id;
    const char* text;
    QRect place;
};

constexpr std::array<ToolButton, 6> toolButtons{{
    {DefineWindows::saveId, "&Save Window Positions", {0, 0, 220, 40}},
    {DefineWindows::cancelId, "&Cancel / Restore Old", {0, 40, 220, 40}},
    {DefineWindows::readId, "&Read", {0, 110, 110, 25}},
    {DefineWindows::writeId, "&Write", {110, 110, 110, 25}},
    {DefineWindows::indexId, "&Index", {0, 135, 110, 25}},
    {DefineWindows::conferenceId, "&Conference", {110, 135, 110, 25}},
}};

std::size_t slotOf(SavedWindow window)
{
    return static_cast<std::size_t>(window);
}

// The stored numbers are 16-bit; a rectangle beyond them keeps their limits.
WindowRect storedRect(const QRect& rect)
{
    const auto clamp = [](int value) {
        return static_cast<std::int16_t>(
            std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    };
    return WindowRect{clamp(rect.x()), clamp(rect.y()), clamp(rect.width()), clamp(rect.height())};
}

} // namespace

// An empty window standing in for one kind of packet window.
class DefineWindows::Sample : public QWidget {
public:
    Sample(QWidget& frame, const QString& title, std::shared_ptr<bool> closing)
        : QWidget{&frame, Qt::Window}
        , closing_{std::move(closing)}
    {
        setWindowTitle(title);
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::StrongFocus);
        resize(newSampleSize);
    }

    QRect recorded() const { return recorded_; }

    // Saved rectangles are outer ones, frame and caption included.
    void placeOuter(const QRect& outer)
    {
        const QSize frame = frameGeometry().size() - size();
        move(outer.topLeft());
        resize(outer.size() - frame);
    }

protected:
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        record();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        record();
    }
    // A sample the user never moves is saved where it first stood: once
    // shown, when its frame is known.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        QMetaObject::invokeMethod(this, &Sample::record, Qt::QueuedConnection);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (*closing_)
            event->accept();
        else
            event->ignore();
    }

private:
    // A minimised or maximised sample keeps the rectangle it had before.
    void record()
    {
        if (!isMinimized() && !isMaximized() && isVisible())
            recorded_ = frameGeometry();
    }

    std::shared_ptr<bool> closing_;
    QRect recorded_;
};

DefineWindows::DefineWindows(DefineWindowsHost& host, QWidget& frame)
    : QWidget{&frame,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint}
    , host_{host}
    , closingSamples_{std::make_shared<bool>(false)}
{
    platform::setWindowClassName(this, windowClass);
    setWindowTitle(QStringLiteral("Define Windows"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toolWidth, toolHeight);
    for (const ToolButton& button : toolButtons) {
        auto* push = new QPushButton{QString::fromLatin1(button.text), this};
        platform::setControlId(push, button.id);
        push->setGeometry(button.place);
    }
    auto* label = new QLabel{QStringLiteral("Focus Control"), this};
    platform::setControlId(label, focusLabelId);
    label->setGeometry(0, 90, toolWidth, 18);

    platform::connectNumberedButtons(this, [this](int id) {
        if (id == saveId)
            save();
        else if (id == cancelId)
            cancel();
        for (const auto& [button, window] : focusButtons)
            if (id == button)
                focusSample(window);
    });
    keepOnTop_.setInterval(keepOnTopMilliseconds);
    connect(&keepOnTop_, &QTimer::timeout, this, &DefineWindows::keepOnTop);
}

DefineWindows* DefineWindows::open(DefineWindowsHost& host, QWidget& frame)
{
    auto* tool = new DefineWindows{host, frame};
    tool->move(0, 0);
    tool->show();
    for (const SampleKind& kind : sampleKinds) {
        auto* sample = new Sample{frame, QString::fromLatin1(kind.title), tool->closingSamples_};
        tool->samples_[slotOf(kind.window)] = sample;
        const WindowRect saved = host.savedWindowRect(kind.window);
        sample->show();
        if (saved.width > 0)
            sample->placeOuter(QRect{saved.x, saved.y, saved.width, saved.height});
    }
    tool->keepOnTop_.start();
    tool->raise();
    return tool;
}

QWidget& DefineWindows::sample(SavedWindow window) const
{
    return *samples_[slotOf(window)];
}

QRect DefineWindows::recordedRect(SavedWindow window) const
{
    return samples_[slotOf(window)]->recorded();
}

void DefineWindows::focusSample(SavedWindow window)
{
    QWidget& chosen = sample(window);
    chosen.raise();
    chosen.activateWindow();
    chosen.setFocus();
}

void DefineWindows::save()
{
    for (const SampleKind& kind : sampleKinds)
        host_.setSavedWindowRect(kind.window, storedRect(recordedRect(kind.window)));
    host_.saveConfiguration();
    close();
}

void DefineWindows::cancel()
{
    close();
    host_.saveConfiguration();
}

// Without moving, sizing or activating it.
void DefineWindows::keepOnTop()
{
    raise();
}

void DefineWindows::closeEvent(QCloseEvent* event)
{
    *closingSamples_ = true;
    for (Sample* sample : samples_)
        if (sample != nullptr)
            sample->close();
    keepOnTop_.stop();
    event->accept();
}

} // namespace falvor
