#include "falvor/shell/packet_windows.h"

#include "falvor/browse/conference_window.h"
#include "falvor/config/configuration.h"
#include "falvor/session/packet_session.h"
#include "falvor/shell/frame_parts.h"
#include "falvor/shell/frame_states.h"
#include "platform/base/messages.h"
#include "platform/ui/log_font.h"
#include "platform/ui/mdi.h"
#include "platform/ui/message_window.h"
#include "platform/ui/user_dialogs.h"
#include "platform/ui/window_messages.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace falvor {
namespace {

const QString conferenceWindowClass = QString::fromLatin1(ConferenceWindow::windowClass);

} // namespace

void showNotAvailableYet(QWidget* parent)
{
    platform::messageBox(parent, QStringLiteral("This part of Falvor Reader is not available yet."),
                         QStringLiteral("Falvor Reader"), platform::MessageIcon::Information,
                         platform::MessageButtons::Ok);
}

PacketWindows::PacketWindows(QMdiArea& area, PacketSession& session, FrameStates& states, const FrameParts& parts,
                             const Configuration& configuration, QWidget& dialogParent)
    : area_{area}
    , session_{session}
    , states_{states}
    , parts_{parts}
    , configuration_{configuration}
    , dialogParent_{dialogParent}
{
}

void PacketWindows::showConferenceWindow()
{
    if (!session_.isOpen())
        return;
    if (QWidget* existing = platform::findMdiChild(area_, conferenceWindowClass)) {
        existing->parentWidget()->show();
        existing->setFocus();
        area_.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(existing->parentWidget()));
        return;
    }
    if (parts_.openConferenceWindow)
        parts_.openConferenceWindow(area_, *this);
}

void PacketWindows::openPersonalReader()
{
    if (!parts_.openReader || !parts_.openReader(*this, session_.personalPosition()))
        enterConferenceListState();
}

void PacketWindows::refreshConferenceList()
{
    if (QWidget* window = platform::findMdiChild(area_, conferenceWindowClass))
        platform::sendMessage(platform::handleOf(window), platform::WM_REPLYSTORED, 0, 0);
}

bool PacketWindows::closePacketWindows(CloseReason reason)
{
    // Otherwise the conference list is the window closing, or it goes with
    // the frame.
    const bool includingConferenceList = reason == CloseReason::Confirmed;
    bool allClosed = true;
    for (QMdiSubWindow* window : area_.subWindowList()) {
        if (includingConferenceList || platform::windowClassName(window->widget()) != conferenceWindowClass)
            allClosed = window->close() && allClosed;
    }
    return allClosed;
}

void PacketWindows::closeAll()
{
    platform::closeAllMdiChildren(area_);
}

void PacketWindows::setReaderFont(const QFont& font)
{
    readerFont_ = font;
    const platform::LogFont description = platform::logFontFromFont(font, configuration_.record.readerFont());
    readerCell_ = QSize{description.characterWidth(), description.characterHeight()};
    platform::sendToMdiChildren(area_, platform::WM_FONTCHANGE, 0, 0);
    platform::sendToMdiChildren(area_, platform::WM_PAINT, 0, 0);
}

void PacketWindows::fillWindowMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->property("windowListEntry").toBool())
            delete action;
    }
    const QList<QMdiSubWindow*> windows = area_.subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = menu.addSeparator();
    separator->setProperty("windowListEntry", true);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        entry->setProperty("windowListEntry", true);
        entry->setCheckable(true);
        entry->setChecked(window == area_.activeSubWindow());
        QObject::connect(entry, &QAction::triggered, &area_, [this, window] { area_.setActiveSubWindow(window); });
    }
}

void PacketWindows::enterConferenceListState()
{
    states_.enterConferenceListState();
}

void PacketWindows::setCommandEnabled(int command, bool enabled)
{
    states_.setCommandEnabled(command, enabled);
}

void PacketWindows::openReader(std::size_t position)
{
    if (!parts_.openReader) {
        showNotAvailableYet(&dialogParent_);
        return;
    }
    if (!parts_.openReader(*this, position))
        enterConferenceListState();
}

void PacketWindows::enterNewMessage(std::size_t)
{
    // The new-message dialog and the write window come with the reply editor.
    showNotAvailableYet(&dialogParent_);
}

QRect PacketWindows::workArea() const
{
    return area_.viewport()->rect();
}

std::optional<QRect> PacketWindows::savedConferenceWindowRect() const
{
    if (!configuration_.settings.useWindowPos)
        return std::nullopt;
    const WindowRect saved = configuration_.record.windowRect(SavedWindow::Conference);
    return QRect{saved.x, saved.y, saved.width, saved.height};
}

} // namespace falvor
