#pragma once

// What a read window takes from the open packet and from the settings: the
// packet parts its cursor walks, and the navigation and display rules the
// options set. Asked anew for every step, so option changes apply at once.

#include "falvor/config/settings.h"
#include "falvor/reader/message_display.h"
#include "falvor/session/message_cursor.h"

namespace falvor {

class PacketSession;

// The open packet as a cursor reads it; the reply file is looked up at
// each use (the store's working file while it is open), so a reader made
// before the first reply still finds the replies.
CursorPacket cursorPacketOf(PacketSession& session);

NavigationSettings navigationSettingsOf(const Settings& settings);
DisplaySettings displaySettingsOf(const Settings& settings);

} // namespace falvor
