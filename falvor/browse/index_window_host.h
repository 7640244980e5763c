#pragma once

// What the message index needs from the frame that holds it: the open
// packet and the files a conference is listed from, the settings, the
// reader font, the index command state and where the window goes.

#include "falvor/session/message_cursor.h"

#include <QFont>
#include <QRect>

namespace falvor {

class PacketSession;
struct Settings;

class IndexWindowHost {
public:
    virtual ~IndexWindowHost() = default;

    virtual PacketSession& session() = 0;
    // The conference table, the read marks and the message files, as a
    // reader sees them.
    virtual CursorPacket packetFiles() = 0;
    virtual const Settings& settings() const = 0;
    virtual QFont readerFont() const = 0;

    // The index command state.
    virtual void enterIndexState() = 0;
    // Where the index goes, in the area's coordinates: the saved place when
    // windows open at saved places, else along the bottom of the area.
    virtual QRect indexWindowPlace() const = 0;
};

} // namespace falvor
