#pragma once

// The one open packet: opening it from its archive (or resuming what a
// quick exit left in the work directory), the state every window of the
// packet shares, and closing it again.

#include "falvor/archive/reply_packet.h"
#include "falvor/archive/reply_store.h"
#include "falvor/packet/conference_table.h"
#include "falvor/packet/control_dat.h"
#include "falvor/packet/headers_dat.h"
#include "falvor/packet/message_file.h"
#include "falvor/packet/read_marks.h"
#include "falvor/session/session_observer.h"
#include "falvor/session/session_state.h"
#include "falvor/session/session_ui.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DirectoryListing;
}

namespace falvor {

struct SessionSettings {
    std::string workDirectory;    // the unpacked packet and the reply store
    std::string packetDirectory;  // mail packets
    std::string replyDirectory;   // reply packets
    std::string programDirectory; // BBSID.ORV, the Sav folder, the sample packet
    bool importReplies = true;    // load an older reply packet into the store
    ArchiverCall archiver;        // unpacks packets, packs reply packets
};

// Which of the packet's screens and lists are there to be shown.
struct PacketScreens {
    bool welcome = false;
    bool news = false;
    bool sessionLog = false;
    bool newFiles = false;
    bool goodbye = false;
    bool bulletins = false;
};

class PacketSession {
public:
    PacketSession(SessionSettings settings, SessionUi& ui);
    ~PacketSession();

    // Observers are told of every opening, closing and change of the
    // replies until they are removed; the session does not own them.
    void addObserver(SessionObserver& observer);
    void removeObserver(SessionObserver& observer);

    const SessionSettings& settings() const { return settings_; }
    void setSettings(SessionSettings settings) { settings_ = std::move(settings); }

    // Opens a packet, closing the open one first after asking. Answers
    // whether a packet is open afterwards that was not before. Nothing that
    // goes wrong meanwhile, an exception included, ends the program: the
    // opening stops with a message and the replies are kept. A start that
    // finds an opening that never ended offers to discard that packet.
    bool openPacket();

    // Closes the open packet: packs the replies, saves the read marks and
    // empties the work directory. When the reply packet cannot be built the
    // work directory is left as a quick exit leaves it, so nothing is lost;
    // the answer is then false. An exception does the same, with a message.
    // A reply packet that held only replies since deleted is removed.
    // `reason` says which windows go with the packet; windows asked to close
    // meanwhile learn it from `closeReason`. Like all packet work, refused
    // (false) while the session is busy.
    bool closePacket(CloseReason reason);

    // Asks "Close mail packet, are you sure?"; on Yes closes the packet,
    // the conference list included. Answers whether it closed.
    bool confirmAndClosePacket();

    // Saves the read marks and keeps the packet unpacked for the next start.
    void quickExit();

    // Compacts the reply store, packs the reply packet and reopens the store.
    // A failure is answered, not shown: the caller shows it.
    platform::Status saveReplies();

    // A request to the board's mail door for the current conference.
    platform::Status storeControlMessage(std::string_view request);

    // Appends the messages of one reply to the reply store, all or none;
    // the REPLIES count follows.
    platform::Status storeReply(const std::vector<ReplyMessage>& messages);

    SessionState state() const { return state_; }
    // A packet is open, whether at rest, saving its replies or closing.
    bool isOpen() const;
    // Packet work is running (an archiver, maybe, with the interface alive
    // meanwhile): no other packet work may start until it ends.
    bool isBusy() const;
    bool isClosing() const { return state_ == SessionState::Closing; }
    // Why the packet is being closed, while `closePacket` runs; nothing
    // otherwise.
    std::optional<CloseReason> closeReason() const { return closeReason_; }
    void setFirstRun(bool firstRun) { firstRun_ = firstRun; }
    bool firstRun() const { return firstRun_; }

    const std::string& packetPath() const { return packetPath_; }
    const ControlDat& control() const { return control_; }
    const PacketScreens& screens() const { return screens_; }
    ConferenceTable& conferences() { return conferences_; }
    const ConferenceTable& conferences() const { return conferences_; }
    std::size_t personalPosition() const { return personalPosition_; }
    std::size_t repliesPosition() const { return repliesPosition_; }
    std::size_t searchPosition() const { return searchPosition_; }
    std::size_t currentConference() const { return currentConference_; }
    // Makes the conference at this table position the current one: requests
    // to the board go to it, and the table's working copy is its entry.
    // Positions out of range are ignored.
    void selectConference(std::size_t position);

    ReadMarks& readMarks() { return marks_; }
    const MessageFile* messages() const { return messages_ ? &*messages_ : nullptr; }
    // The packet's HEADERS.DAT; empty when it has none. Shared, so a reader
    // keeps what it reads from even while the packet closes under it.
    std::shared_ptr<const HeadersDat> headersDat() const { return headers_; }
    ReplyStore* replyStore() { return store_.get(); }
    int replyCount() const;

    // The reply packet of the open packet: <RepPath>/<BBSID>.REP.
    std::string replyPacketPath() const;

private:
    enum class OpenFailure { None, NoControlFile, NoMessagesFile };

    RunResult runArchiver(ArchiveDirection direction, const std::string& archive, const std::string& second);
    ArchiverCall archiverCall();
    bool openPacketSteps();
    bool unpackAndReadPacket();
    void abandonOpening(const std::string& why);
    void offerToDiscardFailedPacket();
    std::optional<std::string> unpackChosenPacket();
    void setAsideStoreFilesOfThePacket();
    void tellWhenRepliesCannotBeKept();
    bool keepUnreadableReplies();
    // `freshlyUnpacked`: the work directory was filled from the packet's
    // archive just now, not resumed.
    OpenFailure readPacket(bool freshlyUnpacked);
    void buildConferenceTable(const platform::DirectoryListing& listing);
    void findScreens(const platform::DirectoryListing& listing);
    void offerOldReplyPacketForDeletion();
    void recoverReplies(const platform::DirectoryListing& listing);
    void failOpen(std::string text);
    bool closePacketSteps(CloseReason reason);
    void abandonClosing(const std::string& why);
    platform::Status packReplies();
    void saveReadMarks();
    void setRepliesCount();
    void importReplyPacket();
    std::string workFile(std::string_view name) const;
    std::optional<std::string> findWorkFile(std::string_view name) const;
    void notify(void (SessionObserver::*event)());

    SessionSettings settings_;
    SessionUi& ui_;
    std::vector<SessionObserver*> observers_;

    SessionState state_ = SessionState::Closed;
    std::optional<CloseReason> closeReason_;
    bool firstRun_ = false;
    // The reply packet in RepPath holds the store's replies: they were
    // imported from it or it was built from the store.
    bool replyPacketHoldsStore_ = false;
    // What the archiver said while unpacking the packet being opened.
    std::string unpackReport_;
    std::string packetPath_;
    ControlDat control_;
    PacketScreens screens_;
    ConferenceTable conferences_;
    std::size_t personalPosition_ = 0;
    std::size_t repliesPosition_ = 0;
    std::size_t searchPosition_ = 0;
    std::size_t currentConference_ = 0;
    ReadMarks marks_;
    std::optional<MessageFile> messages_;
    std::shared_ptr<const HeadersDat> headers_;
    std::unique_ptr<ReplyStore> store_;
};

} // namespace falvor
