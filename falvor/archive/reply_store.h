#pragma once

// The reply store: every reply and control message the user writes for the
// open packet, kept in the work directory as a reply message file with its
// index 65001.NDX.
//
//   <BBSID>.MSG  the reply file while the store is closed
//   <BBSID>.TMP  the same file while the store is open for writing
//   65001.NDX    one index record per stored message, in storing order
//
// Closing the store compacts it: deleted replies are dropped and the .MSG
// written anew from the .TMP.
//
// Replies to a packet with extended headers also keep theirs:
//
//   <BBSID>.HDR  "HEADERS.DAT" of the stored replies, its sections named by
//                the offset of each reply's header in the .TMP (or .MSG)
//
// It is written (whole, through a rename) before the messages it names,
// so a crash between the two leaves sections for offsets where no message
// starts; opening drops those. Compaction writes <BBSID>.HDR.new for the
// new .MSG before the .MSG takes its place, and renames it only after the
// .TMP is gone: while a .TMP is there the .HDR describes it, and a .HDR.new
// left without a .TMP is the one that describes the .MSG. A store that
// never held such a reply has no .HDR, and its files are as they always were.

#include "falvor/archive/reply_headers.h"
#include "falvor/packet/extended_header.h"
#include "falvor/packet/message_header.h"
#include "platform/base/status.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DirectoryListing;
}

namespace falvor {

class StoreFile;

// One message as the reply writer hands it over: a header whose block
// count matches the text, and the text blocks (a whole number of 128-byte
// blocks).
struct ReplyMessage {
    MessageHeader header;
    std::string textBlocks;
    // The full fields, for a packet whose replies carry extended headers.
    std::optional<ExtendedHeader> extended = std::nullopt;
};

class ReplyStore {
public:
    ReplyStore(std::string workDirectory, std::string bbsid);
    ~ReplyStore();
    ReplyStore(const ReplyStore&) = delete;
    ReplyStore& operator=(const ReplyStore&) = delete;

    std::string messagePath() const;   // <work>/<BBSID>.MSG
    std::string temporaryPath() const; // <work>/<BBSID>.TMP
    std::string indexPath() const;     // <work>/65001.NDX
    // Bytes of the store that no walk could reach, cut off at opening and
    // kept here rather than lost: <work>/<BBSID>.CUT.
    std::string unreadablePath() const;
    // The extended headers of the replies: <work>/<BBSID>.HDR, after
    // closing "HEADERS.DAT" for the .MSG as it is.
    std::string headersPath() const;

    bool isOpen() const;
    // Messages in the index (the REPLIES count).
    int replyCount() const;

    // Opens a .TMP left open, or renames an existing .MSG to .TMP and
    // opens it, or creates the .TMP with its first block (file names are
    // matched without regard to case). A message torn by a crash at the end
    // of the file is cut off. False when none of this works, or when the
    // board identifier is not a plain file name (isPlainFileName).
    bool open();

    // Compaction: writes the .MSG from the .TMP without the deleted replies
    // (flushed to disk before the .TMP is removed) and closes the store.
    // An index that does not name exactly the messages of the file is
    // written anew from the file first. On failure the .TMP stays and is
    // still the complete store. Closing a store that is not open succeeds.
    platform::Status close();

    // Opens the store, recreates the index from the messages in the file,
    // and answers the reply count.
    int rebuildIndex();

    // Appends messages at the end of the store and one index record each;
    // the reply count grows by their number. The messages are on the disk
    // before the index names them; on failure nothing is stored. Messages
    // whose text does not fill the blocks their header counts are refused.
    platform::Status append(const std::vector<ReplyMessage>& messages);

    // A request to the board's mail door ("ADD" or "DROP") for a
    // conference, from the packet's user.
    platform::Status storeControlMessage(std::string_view request, std::uint16_t conference,
                                         std::string_view userName, const HeaderDateTime& when);

    // Marks the reply at a 1-based block number of the store deleted or
    // active again; fails when the store is not open or no message starts
    // at that block.
    platform::Status setDeleted(std::int64_t block, bool deleted);

    // At the opening of a packet: a .TMP left by a quick exit or an
    // interrupted compaction is the complete store and replaces any .MSG.
    static void recoverTemporary(const std::string& workDirectory, std::string_view bbsid);
    // The same, finding the two files in `listing`, a read of the work
    // directory since which nothing has written there.
    static void recoverTemporary(const platform::DirectoryListing& listing, const std::string& workDirectory,
                                 std::string_view bbsid);

private:
    struct State;

    bool hasSafeName() const;
    bool keepUnreadableTail(const StoreFile& file, std::uint64_t from) const;
    std::string compactionPath() const;
    std::string headersCompactionPath() const;
    void dropHeadersWithoutMessage();
    platform::Status writeHeadersForCompaction(const ReplyHeaderMap& headers) const;
    platform::Status writeIndex(const std::vector<std::int64_t>& blocks) const;
    std::vector<std::int64_t> compactionOrder();

    std::string workDirectory_;
    std::string bbsid_;
    int replyCount_ = 0;
    std::unique_ptr<State> state_; // present while the store is open
};

} // namespace falvor
