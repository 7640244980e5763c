#pragma once

// "Define Windows": where each kind of packet window opens when windows
// open at saved places. Four empty sample windows, one per kind, which the
// user moves and sizes anywhere on the screen, and this small control
// window, kept above them, to save their rectangles or to leave the saved
// ones as they were. Modeless; the tool and its samples belong to the
// frame and go with it.

#include "falvor/config/cfg_record.h"
#include "falvor/shell/define_windows_host.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

namespace falvor {

class DefineWindows : public QWidget {
public:
    static constexpr const char* windowClass = "WindowThing";
    static constexpr int saveId = 580;
    static constexpr int cancelId = 581;
    static constexpr int readId = 582;
    static constexpr int focusLabelId = 583;
    static constexpr int writeId = 584;
    static constexpr int indexId = 585;
    static constexpr int conferenceId = 586;
    // How often the tool comes back above the samples.
    static constexpr int keepOnTopMilliseconds = 200;

    // Shows the tool and the four samples, each at its saved rectangle
    // when it has one, else where the system places a new window.
    static DefineWindows* open(DefineWindowsHost& host, QWidget& frame);

    // The sample of one kind of window.
    QWidget& sample(SavedWindow window) const;
    // The sample's last rectangle while it was neither minimised nor
    // maximised: its outer frame, in screen coordinates.
    QRect recordedRect(SavedWindow window) const;
    bool keepingOnTop() const { return keepOnTop_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Sample;

    DefineWindows(DefineWindowsHost& host, QWidget& frame);
    void focusSample(SavedWindow window);
    void save();
    void cancel();
    void keepOnTop();

    DefineWindowsHost& host_;
    // Samples refuse to close on their own; the tool closes them.
    std::shared_ptr<bool> closingSamples_;
    std::array<Sample*, 4> samples_{}; // by SavedWindow
    QTimer keepOnTop_;
};

} // namespace falvor
