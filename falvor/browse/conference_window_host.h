#pragma once

// What the conference list needs from the main frame that holds it.

#include <QFont>
#include <QRect>

#include <cstddef>
#include <optional>

namespace falvor {

class PacketSession;

class ConferenceWindowHost {
public:
    virtual ~ConferenceWindowHost() = default;

    virtual PacketSession& session() = 0;

    // The conference-list command state, or the no-packet state while the
    // packet is being closed.
    virtual void enterConferenceListState() = 0;
    virtual void setCommandEnabled(int command, bool enabled) = 0;

    // A read window on the conference at this table position.
    virtual void openReader(std::size_t position) = 0;
    // The new-message dialog and, on OK, a write window for the conference.
    virtual void enterNewMessage(std::size_t position) = 0;

    virtual QFont readerFont() const = 0;
    // The frame's client area below the toolbar and above the status line.
    virtual QRect workArea() const = 0;
    // The saved rectangle when windows open at saved places.
    virtual std::optional<QRect> savedConferenceWindowRect() const = 0;
};

} // namespace falvor
