#pragma once

// What the text search needs from the main frame: the open packet, and the
// conference list to show the SEARCH conference's new count.

namespace falvor {

class PacketSession;

class TextSearchHost {
public:
    virtual ~TextSearchHost() = default;

    virtual PacketSession& session() = 0;
    virtual void refreshConferenceList() = 0;
};

} // namespace falvor
