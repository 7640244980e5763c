#include "falvor/archive/reply_store.h"

#include "falvor/archive/store_file.h"
#include "falvor/packet/control_dat.h"
#include "falvor/packet/message_file.h"
#include "falvor/packet/message_index.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <filesystem>

namespace falvor {
namespace {

constexpr std::string_view controlRecipient = "TOMCAT";
constexpr std::uint8_t lineEnd = 0xE3;

// Blocks a message occupies, header included; a count below 2 is a header
// without text.
std::uint64_t occupiedBlocks(const MessageHeader& header)
{
    return header.blockCount() < 2 ? 1 : static_cast<std::uint64_t>(header.blockCount());
}

std::optional<MessageHeader> readHeader(const StoreFile& file, std::int64_t block)
{
    MessageHeader::Bytes bytes;
    if (block < 1 || file.readAt(static_cast<std::uint64_t>(block - 1) * blockSize, bytes) != bytes.size())
        return std::nullopt;
    return MessageHeader{bytes};
}

// The messages of a store file: every message that lies wholly inside the
// file, from block 2 on. A message reaching past the end is what a crash
// while appending leaves; it and anything after it are not part of the store.
struct Layout {
    std::vector<std::int64_t> blocks; // 1-based header blocks, ascending
    std::uint64_t end = blockSize;    // just past the last whole message
};

Layout scanMessages(const StoreFile& file)
{
    Layout layout;
    const std::uint64_t size = file.size();
    while (layout.end + blockSize <= size) {
        const auto block = static_cast<std::int64_t>(layout.end / blockSize + 1);
        const auto header = readHeader(file, block);
        if (!header)
            break;
        const std::uint64_t next = layout.end + occupiedBlocks(*header) * blockSize;
        if (next > size)
            break;
        layout.blocks.push_back(block);
        layout.end = next;
    }
    return layout;
}

platform::Status copyBytes(const StoreFile& from, std::uint64_t offset, std::uint64_t length, StoreFile& to,
                           std::uint64_t& toEnd)
{
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(length, 64 * 1024)));
    while (length > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
        const std::span chunk{buffer.data(), piece};
        if (from.readAt(offset, chunk) != piece)
            return platform::Status::failure("Cannot read " + from.path());
        if (auto status = to.writeAt(toEnd, chunk); !status)
            return status;
        offset += piece;
        toEnd += piece;
        length -= piece;
    }
    return platform::Status::success();
}

std::uint64_t headerOffset(std::int64_t block)
{
    return static_cast<std::uint64_t>(block - 1) * blockSize;
}

platform::Status checkBlocks(const ReplyMessage& message)
{
    const std::size_t size = message.textBlocks.size();
    if (size % blockSize != 0 || occupiedBlocks(message.header) != 1 + size / blockSize)
        return platform::Status::failure("The reply's text does not fill the blocks its header counts");
    return platform::Status::success();
}

} // namespace

struct ReplyStore::State {
    StoreFile file;
    Layout layout;
    ReplyHeaderMap headers; // by header offset in the file
    // The .HDR on the disk may name offsets where no message starts (an
    // append failed after writing it): the next append writes it anew.
    bool headersFileStale = false;
};

ReplyStore::ReplyStore(std::string workDirectory, std::string bbsid)
    : workDirectory_{std::move(workDirectory)}
    , bbsid_{std::move(bbsid)}
{
}

ReplyStore::~ReplyStore() = default;

std::string ReplyStore::messagePath() const
{
    return platform::joinPath(workDirectory_, bbsid_ + ".MSG");
}

std::string ReplyStore::temporaryPath() const
{
    return platform::joinPath(workDirectory_, bbsid_ + ".TMP");
}

std::string ReplyStore::indexPath() const
{
    return platform::joinPath(workDirectory_, indexFileName(repliesConference));
}

std::string ReplyStore::compactionPath() const
{
    return messagePath() + ".new";
}

std::string ReplyStore::headersPath() const
{
    return platform::joinPath(workDirectory_, bbsid_ + ".HDR");
}

std::string ReplyStore::headersCompactionPath() const
{
    return headersPath() + ".new";
}

std::string ReplyStore::unreadablePath() const
{
    return platform::joinPath(workDirectory_, bbsid_ + ".CUT");
}

bool ReplyStore::keepUnreadableTail(const StoreFile& file, std::uint64_t from) const
{
    std::vector<std::uint8_t> tail(file.size() - from);
    if (file.readAt(from, tail) != tail.size())
        return false;
    auto kept = StoreFile::open(unreadablePath(), StoreFile::Mode::ReadWrite);
    if (!kept)
        kept = StoreFile::open(unreadablePath(), StoreFile::Mode::CreateNew);
    return kept && kept->writeAt(kept->size(), tail) && kept->sync() && kept->close();
}

bool ReplyStore::isOpen() const
{
    return state_ != nullptr;
}

int ReplyStore::replyCount() const
{
    return replyCount_;
}

// The board identifier comes from the packet; it must not lead the reply
// files out of the work directory, nor name a file the packet brought.
bool ReplyStore::hasSafeName() const
{
    return isPlainFileName(bbsid_);
}

bool ReplyStore::open()
{
    if (state_)
        return true;
    if (!hasSafeName())
        return false;

    // A .TMP is a store left open and wins over any .MSG.
    const std::string path = temporaryPath();
    auto existing = platform::findFileNoCase(workDirectory_, bbsid_ + ".TMP");
    if (!existing)
        existing = platform::findFileNoCase(workDirectory_, bbsid_ + ".MSG");
    if (existing && *existing != path && !platform::renameFile(*existing, path))
        return false;

    auto file = StoreFile::open(path, existing ? StoreFile::Mode::ReadWrite : StoreFile::Mode::CreateNew);
    if (!file)
        return false;
    if (file->size() < blockSize) {
        const auto first = replyFileFirstBlock(bbsid_);
        if (!file->writeAt(0, first) || !file->truncate(blockSize))
            return false;
    }
    Layout layout = scanMessages(*file);
    if (layout.end < file->size()) {
        // What no walk reaches (a torn last reply, or a damaged header and
        // all behind it) is kept aside before the store goes on without it.
        if (!keepUnreadableTail(*file, layout.end) || !file->truncate(layout.end))
            return false;
    }
    state_ = std::make_unique<State>(State{std::move(*file), std::move(layout), {}, false});
    dropHeadersWithoutMessage();
    return true;
}

// Sections for offsets where no message starts come from an append that
// never finished; a later message there must not inherit them.
void ReplyStore::dropHeadersWithoutMessage()
{
    auto headers = readReplyHeaders(headersPath());
    if (!headers)
        return;
    const std::size_t read = headers->size();
    const auto& blocks = state_->layout.blocks;
    std::erase_if(*headers, [&](const auto& entry) {
        const std::uint64_t offset = entry.first;
        return offset % blockSize != 0
            || !std::binary_search(blocks.begin(), blocks.end(), static_cast<std::int64_t>(offset / blockSize + 1));
    });
    if (headers->size() != read)
        state_->headersFileStale = !writeReplyHeaders(headersPath(), *headers).ok();
    state_->headers = std::move(*headers);
}

platform::Status ReplyStore::writeIndex(const std::vector<std::int64_t>& blocks) const
{
    auto index = StoreFile::open(indexPath(), StoreFile::Mode::Replace);
    if (!index)
        return platform::Status::failure("Cannot create the reply index " + indexPath());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(blocks.size() * MessageIndexEntry::size);
    for (const std::int64_t block : blocks) {
        const auto record = MessageIndexEntry{static_cast<std::int32_t>(block)}.encode();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    if (auto status = index->writeAt(0, bytes); !status)
        return status;
    return index->close();
}

int ReplyStore::rebuildIndex()
{
    if (!open())
        return replyCount_ = 0;
    // A failed write leaves the index short; compaction then goes by the
    // file itself, so the count below stays true.
    (void)writeIndex(state_->layout.blocks);
    replyCount_ = static_cast<int>(state_->layout.blocks.size());
    return replyCount_;
}

platform::Status ReplyStore::append(const std::vector<ReplyMessage>& messages)
{
    for (const ReplyMessage& message : messages) {
        if (auto status = checkBlocks(message); !status)
            return status;
    }
    if (!open())
        return platform::Status::failure("Unable to open reply file...");

    Layout& layout = state_->layout;
    StoreFile& file = state_->file;
    std::vector<std::uint8_t> bytes;
    std::vector<MessageIndexEntry> records;
    ReplyHeaderMap headers = state_->headers;
    bool newHeaders = false;
    for (const ReplyMessage& message : messages) {
        if (message.extended) {
            headers[layout.end + bytes.size()] = *message.extended;
            newHeaders = true;
        }
        records.push_back({static_cast<std::int32_t>((layout.end + bytes.size()) / blockSize + 1)});
        bytes.insert(bytes.end(), message.header.bytes().begin(), message.header.bytes().end());
        bytes.insert(bytes.end(), message.textBlocks.begin(), message.textBlocks.end());
    }

    // The headers go first: sections without their message are dropped at
    // the next opening, a message without its section would go out cut.
    if (newHeaders || state_->headersFileStale) {
        if (auto status = writeReplyHeaders(headersPath(), headers); !status)
            return status;
        state_->headersFileStale = newHeaders;
    }

    // The messages reach the disk before the index names them: a crash in
    // between leaves whole messages that the next opening indexes again.
    const auto undo = [&] { (void)file.truncate(layout.end); };
    if (auto status = file.writeAt(layout.end, bytes); !status) {
        undo();
        return status;
    }
    if (auto status = file.sync(); !status) {
        undo();
        return status;
    }

    const std::string index = indexPath();
    if (replyCount_ == 0 && !StoreFile::open(index, StoreFile::Mode::Replace)) {
        undo();
        return platform::Status::failure("Cannot create the reply index " + index);
    }
    const auto indexSize = platform::fileSize(index).value_or(0);
    if (auto status = appendIndexEntries(index, records); !status) {
        undo();
        std::error_code ignored;
        std::filesystem::resize_file(index, indexSize, ignored);
        return status;
    }

    for (const MessageIndexEntry& record : records)
        layout.blocks.push_back(record.block);
    layout.end += bytes.size();
    state_->headers = std::move(headers);
    state_->headersFileStale = false;
    replyCount_ += static_cast<int>(messages.size());
    return platform::Status::success();
}

platform::Status ReplyStore::storeControlMessage(std::string_view request, std::uint16_t conference,
                                                 std::string_view userName, const HeaderDateTime& when)
{
    ReplyMessage message{
        makeReplyHeader({
            .status = header_status::controlMessage,
            .conference = conference,
            .written = when,
            .to = controlRecipient,
            .from = userName,
            .subject = request,
            .blockCount = 2,
            .logicalNumber = static_cast<std::uint16_t>(replyCount_),
        }),
        std::string{controlRecipient} + " control message = " + std::string{request},
    };
    message.textBlocks += static_cast<char>(lineEnd);
    message.textBlocks.resize(blockSize, ' ');
    return append({message});
}

platform::Status ReplyStore::setDeleted(std::int64_t block, bool deleted)
{
    if (!state_)
        return platform::Status::failure("The reply file is not open");
    const auto& blocks = state_->layout.blocks;
    if (!std::binary_search(blocks.begin(), blocks.end(), block))
        return platform::Status::failure("No reply starts at block " + std::to_string(block));
    const std::uint8_t flag = deleted ? deletedReply : activeMessage;
    return state_->file.writeAt(static_cast<std::uint64_t>(block - 1) * blockSize + MessageHeader::activeFlagOffset,
                                std::span{&flag, 1});
}

// The index in storing order when it names exactly the messages of the
// file; otherwise (missing, short, or damaged) the file's own order, with
// the index written anew from it, so no stored reply is left behind.
std::vector<std::int64_t> ReplyStore::compactionOrder()
{
    const std::vector<std::int64_t>& inFile = state_->layout.blocks;
    if (const auto records = readIndexFile(indexPath())) {
        std::vector<std::int64_t> order;
        for (const MessageIndexEntry& record : *records)
            order.push_back(record.block);
        std::vector<std::int64_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        if (sorted == inFile)
            return order;
    }
    (void)writeIndex(inFile);
    return inFile;
}

platform::Status ReplyStore::close()
{
    if (!state_)
        return platform::Status::success();
    const std::vector<std::int64_t> order = compactionOrder();
    const std::unique_ptr<State> state = std::move(state_);
    if (auto status = state->file.sync(); !status)
        return status;
    if (auto status = state->file.close(); !status)
        return status;

    const std::string temporary = temporaryPath();
    const auto source = StoreFile::open(temporary, StoreFile::Mode::ReadOnly);
    if (!source)
        return platform::Status::failure("Cannot reopen " + temporary);

    // The .MSG is written whole under another name and only then takes its
    // place; the .TMP goes last, so a crash at any point leaves one
    // complete store.
    const std::string target = compactionPath();
    auto written = StoreFile::open(target, StoreFile::Mode::Replace);
    if (!written)
        return platform::Status::failure("Cannot create " + target);
    int kept = 0;
    ReplyHeaderMap keptHeaders;
    const auto compact = [&]() -> platform::Status {
        std::uint64_t end = 0;
        if (auto status = copyBytes(*source, 0, blockSize, *written, end); !status)
            return status;
        for (const std::int64_t block : order) {
            const auto header = readHeader(*source, block);
            if (!header)
                return platform::Status::failure("Cannot read " + temporary);
            if (!header->isActive())
                continue;
            const std::uint64_t offset = headerOffset(block);
            if (const auto found = state->headers.find(offset); found != state->headers.end())
                keptHeaders[end] = found->second;
            if (auto status = copyBytes(*source, offset, occupiedBlocks(*header) * blockSize, *written, end); !status)
                return status;
            ++kept;
        }
        if (auto status = written->sync(); !status)
            return status;
        if (auto status = written->close(); !status)
            return status;
        if (auto status = writeHeadersForCompaction(keptHeaders); !status)
            return status;
        return platform::replaceFile(target, messagePath());
    };
    if (auto status = compact(); !status) {
        platform::removeFile(target);
        platform::removeFile(headersCompactionPath());
        return status;
    }
    syncDirectory(workDirectory_);
    platform::removeFile(temporary);
    syncDirectory(workDirectory_);
    if (platform::fileExists(headersCompactionPath())) {
        // Recovery renames it at the next opening if this fails.
        platform::replaceFile(headersCompactionPath(), headersPath()).ok();
        syncDirectory(workDirectory_);
    }
    replyCount_ = kept;
    return platform::Status::success();
}

platform::Status ReplyStore::writeHeadersForCompaction(const ReplyHeaderMap& headers) const
{
    if (headers.empty() && !platform::fileExists(headersPath()))
        return platform::Status::success();
    return writeReplyHeaders(headersCompactionPath(), headers);
}

void ReplyStore::recoverTemporary(const std::string& workDirectory, std::string_view bbsid)
{
    recoverTemporary(platform::DirectoryListing::read(workDirectory), workDirectory, bbsid);
}

void ReplyStore::recoverTemporary(const platform::DirectoryListing& listing, const std::string& workDirectory,
                                  std::string_view bbsid)
{
    const ReplyStore store{workDirectory, std::string{bbsid}};
    if (!store.hasSafeName())
        return;
    platform::removeFile(store.compactionPath());
    const auto temporary = listing.findNoCase(store.bbsid_ + ".TMP");
    if (!temporary) {
        // The compaction's .MSG is in place and its .TMP gone: its headers
        // are the ones to keep.
        if (platform::fileExists(store.headersCompactionPath())
            && platform::replaceFile(store.headersCompactionPath(), store.headersPath()))
            syncDirectory(workDirectory);
        return;
    }
    platform::removeFile(store.headersCompactionPath());
    const std::string message = listing.findNoCase(store.bbsid_ + ".MSG").value_or(store.messagePath());
    if (platform::replaceFile(*temporary, message))
        syncDirectory(workDirectory);
}

} // namespace falvor
