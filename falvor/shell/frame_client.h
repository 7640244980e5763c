#pragma once

// The frame's client area. The toolbar takes its strip through the layout
// message, the status line takes the bottom 20 pixels, and the MDI area
// gets what is left.

#include <QWidget>

class QMdiArea;

namespace falvor {

class FrameClient : public QWidget {
public:
    static constexpr int statusLineHeight = 20;

    explicit FrameClient(QWidget* parent = nullptr);

    // Any of them may be missing (no toolbar).
    void setParts(QWidget* toolbar, QMdiArea* mdi, QWidget* statusLine);
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* toolbar_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QWidget* statusLine_ = nullptr;
};

} // namespace falvor
