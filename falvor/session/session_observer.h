#pragma once

// What windows and the frame hear of the packet session's changes. Every
// event comes after the session has made the change, so an observer sees
// the new state; an observer may change the session's settings from
// `packetClosed` (directories chosen while the packet was open take effect
// there).

namespace falvor {

class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // A packet is open and its conference table built.
    virtual void packetOpened() { }
    // The open packet's windows have let go and it is being packed.
    virtual void packetClosing() { }
    // The reply store's count of replies may have changed.
    virtual void repliesChanged() { }
    // No packet is open any more, whether or not its replies were packed.
    virtual void packetClosed() { }
};

} // namespace falvor
