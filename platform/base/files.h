#pragma once

// File services with the meaning the mail reader relies on: DOS wildcards
// and names matched without regard to case, whole-second time stamps,
// renames that never replace, and the block copy with its result codes.

#include "platform/base/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS wildcard match of a plain file name, without regard to case: "*" and
// "?" in name and extension separately (the extension follows the last
// dot), "*.*" and "*" match everything, a trailing "?" may match nothing
// ("*.QW?" matches "A.QW" and "A.QWK"), "BLT*.*" matches "BLT", and any
// other pattern without a dot matches only names without an extension.
bool matchesWildcard(std::string_view name, std::string_view pattern);

// Names (not paths) of the regular files in `directory` that match
// `pattern`, sorted by name. An unreadable directory gives none.
std::vector<std::string> findFiles(const std::string& directory, std::string_view pattern);

// The path of the file in `directory` whose name equals `name` without
// regard to case (an exact match wins, then the first spelling in name
// order), or nothing.
std::optional<std::string> findFileNoCase(const std::string& directory, std::string_view name);

// One read of a directory, for many lookups in a row: a directory of tens
// of thousands of files costs a read for every findFiles or missed
// findFileNoCase. It answers as those would have at the moment it was
// read, so it is stale after any change to the directory: keep one only
// across lookups with no write between them.
class DirectoryListing {
public:
    // An unreadable directory lists nothing.
    static DirectoryListing read(const std::string& directory);

    // As findFileNoCase.
    std::optional<std::string> findNoCase(std::string_view name) const;
    // As findFiles.
    std::vector<std::string> matching(std::string_view pattern) const;

private:
    struct Entry {
        std::string name;
        bool regular = false;
    };
    std::string directory_;
    std::vector<Entry> entries_; // in name order
};

// Up to `limit` bytes of the file; nothing when it cannot be opened or
// read, and then `error` (when given) holds the errno value.
std::optional<std::string> readFileBytes(const std::string& path, std::size_t limit = SIZE_MAX, int* error = nullptr);

// Writes the whole file through a temporary file in the same folder and a
// rename, so a failed write leaves the old file as it was; creates the
// folder when missing. A symbolic link stays a link: the file it leads to
// (followed to the end of a chain, even when missing) is the one written.
// The failure names the file and the reason.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);
std::optional<std::uint64_t> fileSize(const std::string& path);

// Modification time in whole seconds since the epoch.
using FileStamp = std::int64_t;
std::optional<FileStamp> fileStamp(const std::string& path);
bool setFileStamp(const std::string& path, FileStamp stamp);

// DOS packed date and time (local time, two-second resolution).
FileStamp stampFromDos(std::uint16_t dosDate, std::uint16_t dosTime);
void stampToDos(FileStamp stamp, std::uint16_t& dosDate, std::uint16_t& dosTime);

// Fails when `to` exists; never replaces another file. Across file
// systems the file is copied (bytes, permissions, time stamp), the copy
// is flushed to the disk under its final name, and only then is `from`
// removed; any failure removes the copy and leaves `from` where it was.
Status renameFile(const std::string& from, const std::string& to);
// Replaces `to` atomically; only for the places where that is the point.
Status replaceFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
// Creates one directory level; true when it exists afterwards.
bool makeDirectory(const std::string& path);
bool removeDirectory(const std::string& path);

enum class CopyResult {
    Copied = 0,
    SamePath = 1,
    SourceUnreadable = 2,
    TargetUncreatable = 3,
    WriteShort = 4,
    TargetExists = 5,
};
// Copies in pieces of 2048 bytes (see CopyResult for the outcomes).
CopyResult copyFile(const std::string& source, const std::string& target);
// The same copy for files that come from outside: only a regular file
// that is not a symbolic link is read, the target is only ever created
// (an existing file or link there gives TargetExists and is left alone),
// and a copy that fails part way is removed.
CopyResult copyToNewFile(const std::string& source, const std::string& target);

} // namespace platform
