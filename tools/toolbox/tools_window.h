#pragma once

// The main window of Toolbox.Exe, class "OrvTools": a small floating
// window holding one momentary vamToolbox of the palette's actions. A
// click runs an action; the keys 1 to 6 and the context menu run them
// from the keyboard.

#include "falvor/config/settings.h"
#include "platform/ui/message_window.h"

#include <QWidget>

#include <functional>

namespace platform {
class HelpViewer;
}

namespace toolbox {

class ToolsWindow : public QWidget, public platform::MessageWindow {
public:
    // `closed` runs whenever the window closes (the program ends then: a
    // tool window does not count as the last window for Qt).
    ToolsWindow(falvor::Settings settings, std::string executableDirectory, std::function<void()> closed = {});
    ~ToolsWindow() override;

    QWidget* palette() const { return palette_; }
    // Runs the action with that button id; false for no such action.
    bool runAction(int id);

protected:
    platform::MessageResult windowMessage(platform::MessageId message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int actionAt(QPoint at) const;
    void open(const std::string& path);
    void startFalvor(const std::string& path);

    falvor::Settings settings_;
    std::string executableDirectory_;
    QWidget* palette_ = nullptr;
    platform::HelpViewer* help_ = nullptr;
    std::function<void()> closed_;
};

} // namespace toolbox
