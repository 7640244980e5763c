#include "platform/base/files.h"

#include "platform/base/fd_io.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

char folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One part (name or extension) against its pattern part. "?" takes one
// character, "*" any run; once the name is used up, what is left of the
// pattern must be wildcards only, so trailing "?" may match nothing.
bool matchesPart(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of("*?", p) == std::string_view::npos;
}

std::pair<std::string_view, std::string_view> splitExtension(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string errnoText(int error) { return std::strerror(error); }

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Calls `visit(name, type)` for each entry of `directory` but "." and
// "..", in the directory's own order, without copying names: a work
// directory of tens of thousands of index files is listed many times
// while a packet opens. `type` is readdir's d_type, DT_UNKNOWN where the
// file system does not tell.
template <typename Visit>
void forEachEntry(const std::string& directory, Visit visit)
{
    DirHandle dir{opendir(directory.c_str())};
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(name, entry->d_type);
    }
}

bool statOf(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is
// no link); a relative link counts from the folder that holds it. The end
// may be missing. Nothing, with errno set, for a link that cannot be read
// or a chain longer than the system would follow (a loop).
std::optional<std::string> linkTarget(std::string path)
{
    constexpr int maxLinks = 40;
    for (int step = 0; step <= maxLinks; ++step) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
        if (size < 0)
            return std::nullopt;
        if (size == 0 || static_cast<std::size_t>(size) >= target.size()) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(size));
        path = target.front() == '/' ? target : joinPath(directoryOf(path), target);
    }
    errno = ELOOP;
    return std::nullopt;
}

// A rename within one file system that never replaces `to`: 0 or the
// errno value.
int renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return error;
    // No atomic no-replace rename here: link refuses an existing target
    // just as atomically, then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) == 0)
        return 0;
    const int unlinkError = errno;
    ::unlink(to.c_str());
    return unlinkError;
}

// Flushes a directory's entries; file systems that cannot do it for a
// directory say EINVAL and are taken at their word.
int syncDirectory(const std::string& directory)
{
    FileDescriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (!dir.valid())
        return errno;
    return ::fsync(dir.get()) == 0 || errno == EINVAL ? 0 : errno;
}

// Copies the regular file `from` into the new file `out` with its
// permissions and time stamps and flushes it: 0 or the errno value.
int copyFlushed(const std::string& from, const struct stat& source, FileDescriptor& out)
{
    FileDescriptor in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!in.valid())
        return errno;
    char buffer[65536];
    for (;;) {
        const auto got = readFully(in.get(), buffer, sizeof buffer);
        if (!got)
            return errno;
        if (*got == 0)
            break;
        if (!writeFully(out.get(), buffer, *got))
            return errno;
    }
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::fchmod(out.get(), source.st_mode & 07777) != 0 || ::futimens(out.get(), times) != 0
        || ::fsync(out.get()) != 0 || !out.close())
        return errno;
    return 0;
}

// A rename cannot cross file systems, so the file is copied beside `to`
// under a temporary name, flushed, given the name `to` (never replacing),
// and the directory entry flushed; only then does `from` go. On any
// failure the copy goes and `from` stays, so a crash or a full disk never
// costs the only copy. 0 or the errno value.
int moveAcrossFileSystems(const std::string& from, const std::string& to)
{
    struct stat source;
    if (::lstat(from.c_str(), &source) != 0)
        return errno;
    if (!S_ISREG(source.st_mode))
        return EXDEV; // only files are moved by copying
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0)
        return EEXIST; // refused before copying; the final link checks again

    std::string temporary = to + ".XXXXXX";
    FileDescriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (!out.valid())
        return errno;
    int error = copyFlushed(from, source, out);
    if (error == 0)
        error = renameNoReplace(temporary, to);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    error = syncDirectory(directoryOf(to));
    if (error == 0 && ::unlink(from.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(to.c_str());
    return error;
}

} // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern.find('.') == std::string_view::npos) {
        // "*" alone is everything; any other pattern without a dot names
        // files without an extension.
        if (!pattern.empty() && pattern.find_first_not_of('*') == std::string_view::npos)
            return true;
        return name.find('.') == std::string_view::npos && matchesPart(name, pattern);
    }
    const auto [patternBase, patternExtension] = splitExtension(pattern);
    const auto [nameBase, nameExtension] = splitExtension(name);
    return matchesPart(nameBase, patternBase) && matchesPart(nameExtension, patternExtension);
}

namespace {

// The listing tells most types; a link or an untold type is looked at.
bool isRegularEntry(const std::string& directory, std::string_view name, unsigned char type)
{
    return type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) && fileExists(joinPath(directory, name)));
}

} // namespace

std::vector<std::string> findFiles(const std::string& directory, std::string_view pattern)
{
    std::vector<std::string> found;
    forEachEntry(directory, [&](std::string_view name, unsigned char type) {
        if (matchesWildcard(name, pattern) && isRegularEntry(directory, name, type))
            found.emplace_back(name);
    });
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> findFileNoCase(const std::string& directory, std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    struct stat info;
    std::string exact = joinPath(directory, name);
    if (::lstat(exact.c_str(), &info) == 0)
        return exact;
    // Capitals sort before small letters, so the all-capital spelling,
    // when it is there, is the first of all spellings in name order: packets
    // name their files so, and it spares reading a large directory.
    std::string capitals = joinPath(directory, toUpperAscii(name));
    if (::lstat(capitals.c_str(), &info) == 0)
        return capitals;
    // Of several spellings the first in name order, whatever order the
    // directory keeps.
    std::optional<std::string> first;
    forEachEntry(directory, [&](std::string_view entry, unsigned char) {
        if (equalsNoCase(entry, name) && (!first || entry < *first))
            first.emplace(entry);
    });
    if (!first)
        return std::nullopt;
    return joinPath(directory, *first);
}

DirectoryListing DirectoryListing::read(const std::string& directory)
{
    DirectoryListing listing;
    listing.directory_ = directory;
    forEachEntry(directory, [&](std::string_view name, unsigned char type) {
        listing.entries_.push_back({std::string{name}, isRegularEntry(directory, name, type)});
    });
    std::sort(listing.entries_.begin(), listing.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return listing;
}

std::optional<std::string> DirectoryListing::findNoCase(std::string_view name) const
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    const auto exact = std::lower_bound(entries_.begin(), entries_.end(), name,
                                        [](const Entry& entry, std::string_view key) { return entry.name < key; });
    if (exact != entries_.end() && exact->name == name)
        return joinPath(directory_, name);
    const auto first = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return equalsNoCase(entry.name, name); });
    if (first == entries_.end())
        return std::nullopt;
    return joinPath(directory_, first->name);
}

std::vector<std::string> DirectoryListing::matching(std::string_view pattern) const
{
    std::vector<std::string> found;
    for (const Entry& entry : entries_) {
        if (entry.regular && matchesWildcard(entry.name, pattern))
            found.push_back(entry.name);
    }
    return found;
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t limit, int* error)
{
    FileDescriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!in.valid()) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    while (bytes.size() < limit) {
        const auto got = readFully(in.get(), buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (!got) {
            if (error)
                *error = errno;
            return std::nullopt;
        }
        if (*got == 0)
            break;
        bytes.append(buffer, *got);
    }
    return bytes;
}

Status writeFileAtomically(const std::string& linkOrPath, std::string_view bytes)
{
    // The rename below would put a plain file where a link was.
    const auto resolved = linkTarget(linkOrPath);
    const std::string& path = resolved ? *resolved : linkOrPath;
    const auto failure = [&path](int error) {
        return Status::failure("Cannot write " + path + ": " + errnoText(error));
    };
    if (!resolved)
        return failure(errno);
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::error_code ignored; // a folder that cannot be made shows up as the open failure below
        std::filesystem::create_directories(path.substr(0, slash), ignored);
    }

    std::string temporary = path + ".XXXXXX";
    FileDescriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (!out.valid())
        return failure(errno);
    // The new file keeps the old one's permissions.
    struct stat old;
    ::fchmod(out.get(), statOf(path, old) ? (old.st_mode & 07777) : 0644);

    int error = 0;
    if (!writeFully(out.get(), bytes.data(), bytes.size()))
        error = errno;
    if (error == 0 && ::fsync(out.get()) != 0)
        error = errno;
    if (!out.close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return Status::success();
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return statOf(path, info) && S_ISREG(info.st_mode);
}

bool directoryExists(const std::string& path)
{
    struct stat info;
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

std::optional<std::uint64_t> fileSize(const std::string& path)
{
    struct stat info;
    if (!statOf(path, info) || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat info;
    if (!statOf(path, info))
        return std::nullopt;
    return static_cast<FileStamp>(info.st_mtim.tv_sec);
}

bool setFileStamp(const std::string& path, FileStamp stamp)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(stamp), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

FileStamp stampFromDos(std::uint16_t dosDate, std::uint16_t dosTime)
{
    std::tm local{};
    local.tm_year = 80 + (dosDate >> 9);
    local.tm_mon = std::max(1, (dosDate >> 5) & 0x0F) - 1;
    local.tm_mday = std::max(1, dosDate & 0x1F);
    local.tm_hour = dosTime >> 11;
    local.tm_min = (dosTime >> 5) & 0x3F;
    local.tm_sec = (dosTime & 0x1F) * 2;
    local.tm_isdst = -1;
    return static_cast<FileStamp>(std::mktime(&local));
}

void stampToDos(FileStamp stamp, std::uint16_t& dosDate, std::uint16_t& dosTime)
{
    const auto seconds = static_cast<time_t>(stamp);
    std::tm local{};
    if (!localtime_r(&seconds, &local) || local.tm_year < 80) {
        dosDate = (1 << 5) | 1; // 1 January 1980, the earliest DOS date
        dosTime = 0;
        return;
    }
    if (local.tm_year > 80 + 127) {
        dosDate = (127 << 9) | (12 << 5) | 31;
        dosTime = (23 << 11) | (59 << 5) | 29;
        return;
    }
    dosDate = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    dosTime = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (std::min(local.tm_sec, 59) / 2));
}

Status renameFile(const std::string& from, const std::string& to)
{
    int error = renameNoReplace(from, to);
    if (error == EXDEV)
        error = moveAcrossFileSystems(from, to);
    if (error == 0)
        return Status::success();
    return Status::failure("Cannot rename " + from + " to " + to + ": " + errnoText(error));
}

Status replaceFile(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return Status::success();
    return Status::failure("Cannot rename " + from + " to " + to + ": " + errnoText(errno));
}

bool removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool makeDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0 || directoryExists(path);
}

bool removeDirectory(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0;
}

namespace {

// The block copy itself: pieces of 2048 bytes until a short one.
CopyResult copyPieces(FileDescriptor& in, FileDescriptor& out)
{
    constexpr std::size_t pieceSize = 2048;
    char piece[pieceSize];
    for (;;) {
        const auto got = readFully(in.get(), piece, pieceSize);
        if (!got)
            return CopyResult::WriteShort; // a read error leaves the copy incomplete just the same
        const std::size_t size = *got;
        if (!writeFully(out.get(), piece, size))
            return CopyResult::WriteShort;
        if (size < pieceSize)
            break;
    }
    return out.close() ? CopyResult::Copied : CopyResult::WriteShort;
}

} // namespace

CopyResult copyFile(const std::string& source, const std::string& target)
{
    if (source == target)
        return CopyResult::SamePath;
    // Checked before the target is opened: truncating it would empty the source.
    struct stat sourceInfo;
    struct stat targetInfo;
    if (statOf(source, sourceInfo) && statOf(target, targetInfo) && sourceInfo.st_dev == targetInfo.st_dev
        && sourceInfo.st_ino == targetInfo.st_ino)
        return CopyResult::SamePath;

    FileDescriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!in.valid())
        return CopyResult::SourceUnreadable;
    FileDescriptor out{::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (!out.valid())
        return CopyResult::TargetUncreatable;
    return copyPieces(in, out);
}

CopyResult copyToNewFile(const std::string& source, const std::string& target)
{
    FileDescriptor in{::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat sourceInfo;
    if (!in.valid() || ::fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return CopyResult::SourceUnreadable;
    // O_EXCL also refuses a symbolic link in the target's place, dangling or not.
    FileDescriptor out{::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
    if (!out.valid())
        return errno == EEXIST ? CopyResult::TargetExists : CopyResult::TargetUncreatable;
    const CopyResult result = copyPieces(in, out);
    if (result != CopyResult::Copied)
        ::unlink(target.c_str()); // the file was made here, so a half copy is ours to take back
    return result;
}

} // namespace platform
