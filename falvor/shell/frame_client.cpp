#include "falvor/shell/frame_client.h"

#include "platform/ui/message_window.h"
#include "platform/ui/window_messages.h"

#include <QMdiArea>

namespace falvor {

FrameClient::FrameClient(QWidget* parent)
    : QWidget{parent}
{
}

void FrameClient::setParts(QWidget* toolbar, QMdiArea* mdi, QWidget* statusLine)
{
    toolbar_ = toolbar;
    mdi_ = mdi;
    statusLine_ = statusLine;
    relayout();
}

void FrameClient::relayout()
{
    QRect area = rect();
    if (toolbar_) {
        // The toolbar places itself and answers the rectangle left below it.
        platform::sendMessage(platform::handleOf(toolbar_), platform::WM_TOOLBARLAYOUT, 1,
                              reinterpret_cast<platform::LParam>(&area));
    }
    area.setBottom(std::max(area.top(), rect().bottom() - statusLineHeight));
    if (mdi_)
        mdi_->setGeometry(area);
    if (statusLine_)
        statusLine_->setGeometry(0, height() - statusLineHeight, width(), statusLineHeight);
}

void FrameClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

} // namespace falvor
