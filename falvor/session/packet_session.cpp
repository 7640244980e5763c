#include "falvor/session/packet_session.h"

#include "falvor/packet/board_names.h"
#include "falvor/packet/index_rebuild.h"
#include "falvor/packet/message_index.h"
#include "falvor/packet/packet_extensions.h"
#include "falvor/session/work_directory.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace falvor {
namespace {

constexpr const char* kTitle = "Falvor Reader";
constexpr const char* kSamplePacket = "FALVOR.QWK";

// Files named after the packet's BBSID that the user's reply store uses.
std::vector<std::string> storeFileNames(const std::string& bbsid)
{
    return {bbsid + ".MSG",
            bbsid + ".TMP",
            bbsid + ".MSG.new",
            bbsid + ".CUT",
            bbsid + ".HDR",
            bbsid + ".HDR.new",
            bbsid + ".PKH",
            indexFileName(repliesConference),
            indexFileName(searchConference)};
}

std::string listed(std::string text, std::string_view heading, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return text;
    text += "\n\n";
    text += heading;
    for (const std::string& line : lines)
        text += "\n" + line;
    return text;
}

// Replies that could not be moved out of the work directory: the user must
// know where they are, and nothing may delete them meanwhile.
std::string reportRescue(std::string text, const ReplyRescue& rescue, const std::string& workDirectory)
{
    text = listed(std::move(text), "The replies found with it were kept in:", rescue.kept);
    return listed(std::move(text), "These reply files could not be moved and stay in " + workDirectory + ":",
                  rescue.failed);
}

// Holds the session in a working state until the work is done, however it
// ends, and returns it to the state it was in.
class WorkingState {
public:
    WorkingState(SessionState& state, SessionState during) : state_{state}, after_{state} { state_ = during; }
    ~WorkingState() { state_ = after_; }
    WorkingState(const WorkingState&) = delete;
    WorkingState& operator=(const WorkingState&) = delete;

private:
    SessionState& state_;
    SessionState after_;
};

class BusyCursor {
public:
    explicit BusyCursor(SessionUi& ui) : ui_{ui} { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    SessionUi& ui_;
};

// As findWorkFile, in a listing of the work directory.
std::optional<std::string> findListed(const platform::DirectoryListing& listing, std::string_view name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    return listing.findNoCase(name);
}

} // namespace

PacketSession::PacketSession(SessionSettings settings, SessionUi& ui)
    : settings_{std::move(settings)}
    , ui_{ui}
{
}

PacketSession::~PacketSession() = default;

void PacketSession::addObserver(SessionObserver& observer)
{
    observers_.push_back(&observer);
}

void PacketSession::removeObserver(SessionObserver& observer)
{
    std::erase(observers_, &observer);
}

void PacketSession::notify(void (SessionObserver::*event)())
{
    // A copy: an observer may remove itself while being told.
    const std::vector<SessionObserver*> observers = observers_;
    for (SessionObserver* observer : observers)
        (observer->*event)();
}

bool PacketSession::isOpen() const
{
    return state_ == SessionState::Open || state_ == SessionState::SavingReplies || state_ == SessionState::Closing;
}

bool PacketSession::isBusy() const
{
    return state_ != SessionState::Closed && state_ != SessionState::Open;
}

void PacketSession::selectConference(std::size_t position)
{
    if (position >= conferences_.size())
        return;
    currentConference_ = position;
    conferences_.select(position);
}

int PacketSession::replyCount() const
{
    return store_ ? store_->replyCount() : 0;
}

std::string PacketSession::workFile(std::string_view name) const
{
    return platform::joinPath(settings_.workDirectory, name);
}

std::optional<std::string> PacketSession::findWorkFile(std::string_view name) const
{
    if (!isPlainFileName(name))
        return std::nullopt;
    return platform::findFileNoCase(settings_.workDirectory, name);
}

std::string PacketSession::replyPacketPath() const
{
    const std::string name = control_.bbsid + ".REP";
    return platform::findFileNoCase(settings_.replyDirectory, name)
        .value_or(platform::joinPath(settings_.replyDirectory, name));
}

ArchiverCall PacketSession::archiverCall()
{
    return [this](ArchiveDirection direction, std::string_view archive, std::string_view second) {
        return runArchiver(direction, std::string{archive}, std::string{second});
    };
}

RunResult PacketSession::runArchiver(ArchiveDirection direction, const std::string& archive,
                                     const std::string& second)
{
    // The interface keeps running while the archiver works; the session's
    // working state refuses packet work asked for meanwhile.
    BusyCursor busy{ui_};
    return settings_.archiver(direction, archive, second);
}

// Opening must never take the program down: whatever throws (memory
// running out on a hostile packet, say) ends this opening with a message,
// and the session's rescue rules keep the replies.
bool PacketSession::openPacket()
{
    try {
        return openPacketSteps();
    } catch (const std::exception& error) {
        abandonOpening(error.what());
    } catch (...) {
        abandonOpening("unknown error");
    }
    return false;
}

void PacketSession::abandonOpening(const std::string& why)
{
    try {
        const bool wasOpen = isOpen();
        state_ = SessionState::Closed;
        conferences_ = ConferenceTable{};
        if (wasOpen) {
            ui_.setTitle(kTitle);
            ui_.enterNoPacketState();
        }
        failOpen("The packet could not be opened: " + why);
    } catch (...) {
        // Nothing more can be done safely; the opening mark left in the work
        // directory makes the next start ask before trying again.
    }
}

bool PacketSession::openPacketSteps()
{
    if (isBusy())
        return false;
    if (isOpen()) {
        if (!ui_.askYesNo("Open Packet", "Are you sure you want to close the current packet and open another"))
            return false;
        // A close that had to keep the work directory (its replies could not
        // be packed) leaves that packet to be resumed, not replaced.
        if (!closePacket(CloseReason::Confirmed))
            return false;
    }

    state_ = SessionState::Opening;
    if (!unpackAndReadPacket()) {
        state_ = SessionState::Closed;
        return false;
    }

    ui_.setUserName(control_.userName);
    ui_.setTitle(std::string{kTitle} + " - [" + packetPath_ + "]");
    state_ = SessionState::Open;
    tellWhenRepliesCannotBeKept();
    notify(&SessionObserver::packetOpened);

    ui_.showConferenceList();
    conferences_.select(personalPosition_);
    conferences_.setWriteBack(true);
    if (conferences_.at(personalPosition_).count > 0 && findWorkFile("PERSONAL.NDX"))
        ui_.openPersonalReader();
    else
        ui_.enterConferenceListState();

    clearOpeningMark(settings_.workDirectory);
    firstRun_ = false;
    if (const std::string name = BoardNames::packetName(packetPath_); !name.empty())
        BoardNames{platform::joinPath(settings_.programDirectory, "BBSID.ORV")}
            .remember(name, control_.boardName)
            .ok(); // a list that cannot be written only leaves board names out
    return true;
}

// The packet chosen (or the one a quick exit left) unpacked into the work
// directory and read; false when none was chosen or it could not be read
// (the message is shown).
bool PacketSession::unpackAndReadPacket()
{
    platform::makeDirectory(settings_.workDirectory);

    bool freshlyUnpacked = false;
    replyPacketHoldsStore_ = false;
    unpackReport_.clear();
    if (findWorkFile("Control.Dat") && openingMarked(settings_.workDirectory))
        offerToDiscardFailedPacket(); // kept, it is tried again below
    if (findWorkFile("Control.Dat")) {
        // A quick exit left this packet unpacked: resume it.
        if (auto path = readSaveInfo(settings_.workDirectory))
            packetPath_ = *path;
    } else {
        auto chosen = unpackChosenPacket();
        if (!chosen)
            return false;
        packetPath_ = *chosen;
        freshlyUnpacked = true;
    }

    // Cleared once the packet is open: a start that finds it knows this
    // opening never ended.
    markOpening(settings_.workDirectory);
    const OpenFailure failure = readPacket(freshlyUnpacked);
    if (failure != OpenFailure::None) {
        failOpen(failure == OpenFailure::NoControlFile ? "CONTROL.DAT file not found..."
                                                       : "MESSAGES.DAT file not found...");
        return false;
    }
    return true;
}

std::optional<std::string> PacketSession::unpackChosenPacket()
{
    std::optional<std::string> packet;
    const std::string sample = platform::joinPath(settings_.packetDirectory, kSamplePacket);
    if (firstRun_ && platform::fileExists(sample))
        packet = sample;
    else
        packet = ui_.choosePacket(settings_.packetDirectory);
    if (!packet)
        return std::nullopt;
    // Replies left here by a packet that could not be opened go to the reply
    // directory first, so the new packet's files cannot overwrite them.
    // Any that cannot be moved stop the opening: the new packet's files
    // could take their names, and its set-aside would delete them.
    const ReplyRescue rescue = rescueReplyFiles(settings_.workDirectory, settings_.replyDirectory);
    if (!rescue.failed.empty()) {
        ui_.showMessage("Error",
                        reportRescue("No packet can be opened until these replies are moved out of the way.",
                                     rescue, settings_.workDirectory),
                        MessageIcon::Stop);
        return std::nullopt;
    }
    const RunResult unpacked = runArchiver(ArchiveDirection::Unpack, *packet, settings_.workDirectory);
    // The archiver's own words, for when the packet turns out unreadable.
    unpackReport_ = !unpacked.errorOutput.empty() ? unpacked.errorOutput : unpacked.error;
    writeSaveInfo(settings_.workDirectory, *packet);
    return packet;
}

PacketSession::OpenFailure PacketSession::readPacket(bool freshlyUnpacked)
{
    BusyCursor busy{ui_};
    const std::string savDirectory = readMarksFolder(settings_.programDirectory);
    platform::makeDirectory(savDirectory);
    cleanReadMarksFolder(savDirectory, settings_.packetDirectory);
    marks_.clear();
    if (!platform::baseName(packetPath_).empty())
        ReadMarksFile{savDirectory, packetPath_}.loadInto(marks_);

    const auto controlPath = findWorkFile("Control.Dat");
    auto control = controlPath ? readControlDat(*controlPath) : std::nullopt;
    if (!control)
        return OpenFailure::NoControlFile;
    control_ = std::move(*control);
    if (freshlyUnpacked)
        setAsideStoreFilesOfThePacket();

    // Read once for the many lookups up to the replies' recovery, the first
    // write here (a packet of every conference has 65,000 files); read
    // again after indexes are rebuilt.
    auto listing = platform::DirectoryListing::read(settings_.workDirectory);
    const auto messagesPath = findListed(listing, "Messages.Dat");
    messages_ = messagesPath ? MessageFile::open(*messagesPath) : std::nullopt;
    if (!messages_)
        return OpenFailure::NoMessagesFile;
    const auto headersPath = findListed(listing, headersDatName);
    headers_ = std::make_shared<const HeadersDat>(headersPath ? HeadersDat::load(*headersPath) : HeadersDat{});

    if (listing.matching("*.NDX").empty()) {
        rebuildIndexes(*messagesPath).ok(); // without indexes the conferences simply count 0
        listing = platform::DirectoryListing::read(settings_.workDirectory);
    }
    buildConferenceTable(listing);
    findScreens(listing);
    offerOldReplyPacketForDeletion();
    recoverReplies(listing);
    return OpenFailure::None;
}

void PacketSession::buildConferenceTable(const platform::DirectoryListing& listing)
{
    // Index files by the conference number whose name they carry, so a
    // packet of tens of thousands of conferences is matched in one pass.
    std::unordered_map<std::uint16_t, std::string> indexFiles;
    for (const std::string& file : listing.matching("*.NDX")) {
        const auto number = conferenceOfIndexFile(file);
        if (number && !indexFiles.contains(*number))
            indexFiles.emplace(*number, file);
    }
    const auto countOf = [&](std::uint16_t number) -> std::int32_t {
        const auto found = indexFiles.find(number);
        if (found == indexFiles.end())
            return 0;
        const auto records = countIndexRecords(workFile(found->second)).value_or(0);
        return static_cast<std::int32_t>(std::min<std::int64_t>(records, INT32_MAX));
    };

    std::vector<Conference> entries;
    entries.reserve(control_.conferences.size() + 3);
    for (const ControlConference& conference : control_.conferences)
        entries.push_back({conference.name, conference.number, countOf(conference.number)});
    entries.push_back({"PERSONAL", personalConference, 0});
    entries.push_back({"REPLIES", repliesConference, 0});
    entries.push_back({"SEARCH", searchConference, 0});
    conferences_ = ConferenceTable{std::move(entries)};
    // The pseudo-conferences are the last three entries; a packet that
    // numbers one of its own conferences 65000 or 65001 cannot take their
    // place.
    personalPosition_ = conferences_.size() - 3;
    repliesPosition_ = conferences_.size() - 2;
    searchPosition_ = conferences_.size() - 1;
    currentConference_ = 0;

    if (indexFiles.contains(personalConference)) {
        conferences_.select(personalPosition_);
        conferences_.current().count = countOf(personalConference);
        conferences_.storeCurrent();
    }
}

void PacketSession::findScreens(const platform::DirectoryListing& listing)
{
    const auto has = [&listing](std::string_view name) { return findListed(listing, name).has_value(); };
    screens_ = {};
    screens_.sessionLog = has("Session.Txt");
    screens_.bulletins = !listing.matching("BLT*.*").empty();
    screens_.newFiles = has("NEWFILES.DAT");
    screens_.welcome = has(control_.welcomeFile);
    screens_.news = has(control_.newsFile);
    screens_.goodbye = has(control_.goodbyeFile);
}

void PacketSession::offerOldReplyPacketForDeletion()
{
    if (!isPlainFileName(control_.bbsid))
        return;
    const std::string replyPacket = replyPacketPath();
    const auto replyStamp = platform::fileStamp(replyPacket);
    const auto packetStamp = platform::fileStamp(packetPath_);
    if (!replyStamp || !packetStamp || *replyStamp >= *packetStamp)
        return;
    if (ui_.askYesNo("Delete File",
                     "There is a .REP file older the the QWK file you just opened, would you like to delete it?"))
        platform::removeFile(replyPacket);
}

// The reply store is the user's own: files of its names that came out of a
// mail packet are not replies of this user and must not become the store.
// Every spelling counts: an unpacker that keeps case can leave both
// LIGHTHSE.MSG and lighthse.msg, and the store would take either.
void PacketSession::setAsideStoreFilesOfThePacket()
{
    const std::vector<std::string> storeNames = storeFileNames(control_.bbsid);
    for (const std::string& file : platform::findFiles(settings_.workDirectory, "*")) {
        const bool storeFile = std::any_of(storeNames.begin(), storeNames.end(), [&](const std::string& name) {
            return isPlainFileName(name) && platform::equalsNoCase(file, name);
        });
        if (storeFile)
            platform::removeFile(workFile(file));
    }
}

void PacketSession::tellWhenRepliesCannotBeKept()
{
    if (isPlainFileName(control_.bbsid))
        return;
    ui_.showMessage("Error",
                    "The board identifier \"" + control_.bbsid
                        + "\" of this packet cannot name a file, so no replies can be kept for this packet.",
                    MessageIcon::Exclamation);
}

// The last opening of the packet in the work directory never ended: the
// program died in it. Trying again blindly would die the same way.
void PacketSession::offerToDiscardFailedPacket()
{
    const std::string packet = readSaveInfo(settings_.workDirectory).value_or(settings_.workDirectory);
    if (ui_.askDiscardFailedPacket(packet))
        failOpen("The unpacked files of " + packet + " were discarded.");
}

void PacketSession::recoverReplies(const platform::DirectoryListing& listing)
{
    store_ = std::make_unique<ReplyStore>(settings_.workDirectory, control_.bbsid);
    const bool hadTemporary = findListed(listing, control_.bbsid + ".TMP").has_value();
    ReplyStore::recoverTemporary(listing, settings_.workDirectory, control_.bbsid);
    // The recovery leaves a .MSG where either file was.
    bool hasStore = hadTemporary || findListed(listing, control_.bbsid + ".MSG");
    // An older reply packet is brought in only when the work directory holds
    // no reply file of its own: that one is newer (a packet whose reply
    // packet could not be built is resumed with it).
    // The board identifier names the reply files: one that is not a plain
    // name could reach outside the reply directory, so such a packet gets
    // no reply files at all (the store refuses it too).
    if (!hasStore && settings_.importReplies && isPlainFileName(control_.bbsid)
        && platform::fileExists(replyPacketPath())) {
        importReplyPacket();
        hasStore = replyPacketHoldsStore_ = findWorkFile(control_.bbsid + ".MSG").has_value();
    }
    if (hasStore)
        store_->rebuildIndex();
    setRepliesCount();
}

// A reply packet may hold "HEADERS.DAT" for its replies: unpacked beside
// the packet's own, it becomes the store's and the packet keeps its file.
void PacketSession::importReplyPacket()
{
    const std::string headersName{extendedHeadersName};
    const std::optional<std::string> packetHeaders = findWorkFile(headersName);
    const std::string setAside = workFile(control_.bbsid + ".PKH");
    const bool movedAside = packetHeaders && platform::replaceFile(*packetHeaders, setAside).ok();
    runArchiver(ArchiveDirection::Unpack, replyPacketPath(), settings_.workDirectory);
    if (const auto replyHeaders = findWorkFile(headersName)) {
        if (!platform::replaceFile(*replyHeaders, store_->headersPath()).ok())
            platform::removeFile(*replyHeaders);
    }
    if (movedAside)
        platform::replaceFile(setAside, *packetHeaders).ok(); // failing, the packet reads as one without the file
}

void PacketSession::setRepliesCount()
{
    conferences_.setCount(repliesPosition_, replyCount());
    notify(&SessionObserver::repliesChanged);
}

// False when the bytes could not be moved: they stay in the work
// directory, which must then be kept.
bool PacketSession::keepUnreadableReplies()
{
    if (!store_ || !platform::fileExists(store_->unreadablePath()))
        return true;
    const std::string text = "Part of the reply file could not be read and was left out of the reply packet. ";
    platform::makeDirectory(settings_.replyDirectory);
    const std::string kept = platform::joinPath(settings_.replyDirectory, platform::baseName(store_->unreadablePath()));
    if (const platform::Status moved = platform::renameFile(store_->unreadablePath(), kept); !moved.ok()) {
        ui_.showMessage("Error",
                        text + "Its bytes could not be moved to the reply directory (" + moved.message()
                            + ") and stay in " + store_->unreadablePath()
                            + "; the packet stays unpacked and opens again at the next start.",
                        MessageIcon::Exclamation);
        return false;
    }
    ui_.showMessage("Error", text + "Its bytes were kept in " + kept, MessageIcon::Exclamation);
    return true;
}

void PacketSession::failOpen(std::string text)
{
    // What is left here is not a packet that can be read: it must not be
    // resumed at every later start. Replies found beside it are the user's
    // own work and are kept in the reply directory, or stay here when they
    // cannot be moved.
    messages_.reset();
    headers_.reset();
    store_.reset();
    const ReplyRescue rescue = rescueReplyFiles(settings_.workDirectory, settings_.replyDirectory);
    for (const std::string& name : platform::findFiles(settings_.workDirectory, "*.*")) {
        if (!isReplyFileName(name))
            platform::removeFile(workFile(name));
    }
    text = reportRescue(std::move(text), rescue, settings_.workDirectory);
    if (!unpackReport_.empty())
        text += "\n\nThe archiver said:\n" + unpackReport_;
    unpackReport_.clear();
    marks_.clear();
    ui_.showMessage("Error", text, MessageIcon::Stop);
}

// Like opening, closing never takes the program down. What throws leaves
// the work directory as a quick exit leaves it, so nothing is lost.
bool PacketSession::closePacket(CloseReason reason)
{
    if (isBusy())
        return false;
    if (!isOpen())
        return true;
    closeReason_ = reason;
    bool closed = false;
    try {
        closed = closePacketSteps(reason);
    } catch (const std::exception& error) {
        abandonClosing(error.what());
    } catch (...) {
        abandonClosing("unknown error");
    }
    closeReason_.reset();
    return closed;
}

void PacketSession::abandonClosing(const std::string& why)
{
    try {
        messages_.reset();
        headers_.reset();
        store_.reset();
        state_ = SessionState::Closed;
        conferences_ = ConferenceTable{};
        marks_.clear();
        ui_.enterNoPacketState();
        ui_.showMessage("Error",
                        "The packet could not be closed: " + why
                            + "\n\nIts files stay in the work directory and it opens again at the next start.",
                        MessageIcon::Stop);
    } catch (...) {
        // The work directory is untouched; the next start resumes it.
    }
}

bool PacketSession::closePacketSteps(CloseReason reason)
{
    // The windows go first: one may refuse (a reply still being written),
    // and then nothing is packed and the packet stays open.
    if (!ui_.closePacketWindows(reason))
        return false;
    state_ = SessionState::Closing;
    notify(&SessionObserver::packetClosing);
    ui_.setSaveRepliesEnabled(false);
    ui_.setTitle(kTitle);
    messages_.reset();
    headers_.reset();

    bool keepWorkDirectory = false;
    if (store_) {
        if (auto packed = packReplies(); !packed.ok()) {
            // Left as a quick exit leaves it: the next opening resumes the
            // packet and brings the replies back.
            keepWorkDirectory = true;
            ui_.showMessage("Error", packed.message(), MessageIcon::Stop);
        }
    }

    if (!keepWorkDirectory && !keepUnreadableReplies())
        keepWorkDirectory = true;

    saveReadMarks();
    ui_.enterNoPacketState();
    state_ = SessionState::Closed;
    store_.reset();

    if (!keepWorkDirectory && findWorkFile("CONTROL.DAT"))
        emptyDirectory(settings_.workDirectory);
    conferences_ = ConferenceTable{};
    notify(&SessionObserver::packetClosed);
    return !keepWorkDirectory;
}

bool PacketSession::confirmAndClosePacket()
{
    if (!isOpen())
        return false;
    if (!ui_.askYesNo("Close Mail Packet", "Close mail packet, are you sure?"))
        return false;
    closePacket(CloseReason::Confirmed);
    return true;
}

void PacketSession::quickExit()
{
    try {
        saveReadMarks();
    } catch (const std::exception& error) {
        ui_.showMessage("Error", std::string{"The read marks could not be saved: "} + error.what(), MessageIcon::Stop);
    }
}

void PacketSession::saveReadMarks()
{
    if (platform::baseName(packetPath_).empty())
        return;
    const std::string savDirectory = readMarksFolder(settings_.programDirectory);
    platform::makeDirectory(savDirectory);
    ReadMarksFile{savDirectory, packetPath_}.save(marks_).ok(); // marks that cannot be kept cost only "read" flags
    marks_.clear();
}

platform::Status PacketSession::saveReplies()
{
    if (isBusy())
        return platform::Status::failure("An archiver is still running.");
    if (!isOpen() || !store_)
        return platform::Status::success();
    WorkingState saving{state_, SessionState::SavingReplies};
    // The caller shows a failure: it is reported once, where the command
    // came from.
    platform::Status result = packReplies();
    store_->rebuildIndex();
    setRepliesCount();
    ui_.refreshConferenceList();
    return result;
}

platform::Status PacketSession::packReplies()
{
    const bool heldReplies = store_->replyCount() > 0;
    if (auto closed = store_->close(); !closed.ok())
        return closed;
    if (store_->replyCount() > 0) {
        const bool withHeaders = platform::fileSize(store_->headersPath()).value_or(0) > 0;
        auto built = buildReplyPacket(archiverCall(), replyPacketPath(), store_->messagePath(),
                                      withHeaders ? store_->headersPath() : std::string{});
        if (built.ok())
            replyPacketHoldsStore_ = true;
        return built;
    }
    // Every reply was deleted. A reply packet that holds them (imported into
    // the store, or built from it) would still upload them: it goes too.
    // One the store never held is the user's and stays untouched.
    if (heldReplies && replyPacketHoldsStore_) {
        const std::string stale = replyPacketPath();
        if (platform::fileExists(stale) && !platform::removeFile(stale))
            return platform::Status::failure("The reply packet " + stale
                                             + " holds only deleted replies and could not be removed.");
        replyPacketHoldsStore_ = false;
    }
    return platform::Status::success();
}

platform::Status PacketSession::storeControlMessage(std::string_view request)
{
    if (isBusy())
        return platform::Status::failure("An archiver is still running.");
    if (!isOpen() || !store_)
        return platform::Status::failure("No packet is open.");
    const std::uint16_t conference = conferences_.at(currentConference_).number;
    auto stored = store_->storeControlMessage(request, conference, control_.userName, HeaderDateTime::now());
    setRepliesCount();
    return stored;
}

platform::Status PacketSession::storeReply(const std::vector<ReplyMessage>& messages)
{
    if (isBusy())
        return platform::Status::failure("An archiver is still running.");
    if (!isOpen() || !store_)
        return platform::Status::failure("Unable to open reply file...");
    auto stored = store_->append(messages);
    setRepliesCount();
    return stored;
}

} // namespace falvor
