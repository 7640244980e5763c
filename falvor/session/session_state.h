#pragma once

// Where the packet session is in its life, and why a packet is closed.

// Only Closed and Open are at
// rest: packet work (opening, closing, saving the replies, a request to the
// board) starts only from them. The event loop keeps running while an
// archiver works, so a second piece of work could otherwise start inside
// the first.

namespace falvor {

enum class SessionState {
    Closed,        // no packet is open
    Opening,       // a packet is being unpacked and read
    Open,          // a packet is open and nothing is being done to it
    SavingReplies, // the reply packet is being packed; the packet stays open
    Closing,       // the packet's windows have let go and it is being packed
};

// Why the open packet is closed: it decides which of its windows go with it.
enum class CloseReason {
    // Confirmed at the frame (Close Packet, or opening another packet):
    // every window goes, the conference list without asking again.
    Confirmed,
    // The user closed the conference list, which asked: the other windows go.
    ConferenceListClosed,
    // The program ends: the other windows go; the conference list goes with
    // the frame.
    ProgramEnding,
};

} // namespace falvor
