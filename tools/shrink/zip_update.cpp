#include "tools/shrink/zip_update.h"

#include "platform/base/fd_io.h"
#include "tools/shrink/existing_archive.h"
#include "tools/shrink/file_io.h"
#include "tools/shrink/new_member.h"
#include "tools/shrink/string_fields.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shrink_tool {
namespace {

using platform::FileDescriptor;

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Everything but the final rename; `temporary` is open and empty.
std::string writeArchive(int old, const std::vector<ExistingMember>& members, const std::string& file,
                         const std::string& name, int temporary)
{
    std::vector<std::string> records;
    for (const ExistingMember& member : members) {
        if (strcasecmp(member.name.c_str(), name.c_str()) == 0)
            continue;
        std::uint64_t offset = 0;
        if (std::string error = copyMember(old, member, temporary, offset); !error.empty())
            return error;
        if (offset > 0xFFFFFFFFu)
            return "the archive would need ZIP64";
        std::string record = member.centralRecord;
        set32(record, zip_layout::central_header::LocalHeaderOffset, static_cast<std::uint32_t>(offset));
        records.push_back(std::move(record));
    }
    WrittenMember added;
    if (std::string error = writeMember(file, name, temporary, added); !error.empty())
        return error;
    if (added.localOffset > 0xFFFFFFFFu)
        return "the archive would need ZIP64";
    records.push_back(centralRecord(added));
    if (records.size() > 0xFFFF)
        return "too many members";

    std::uint64_t directoryStart = 0;
    if (lseek(temporary, 0, SEEK_END) < 0 || !currentEnd(temporary, directoryStart))
        return "cannot write the archive";
    std::string directory;
    for (const std::string& record : records)
        directory += record;
    if (directoryStart + directory.size() > 0xFFFFFFFFu)
        return "the archive would need ZIP64";
    std::string end(zip_layout::end_record::Size, '\0');
    {
        using namespace zip_layout::end_record;
        set32(end, 0, Signature);
        set16(end, EntriesOnDisk, static_cast<std::uint16_t>(records.size()));
        set16(end, TotalEntries, static_cast<std::uint16_t>(records.size()));
        set32(end, DirectorySize, static_cast<std::uint32_t>(directory.size()));
        set32(end, DirectoryOffset, static_cast<std::uint32_t>(directoryStart));
    }
    directory += end;
    if (!platform::writeFully(temporary, directory.data(), directory.size()) || fsync(temporary) != 0)
        return "cannot write the archive";
    return {};
}

} // namespace

std::string addToArchive(const std::string& archive, const std::string& file)
{
    const std::string name = baseName(file);
    if (name.empty() || name.size() > 0xFFFF)
        return "no file name in " + file;

    std::vector<ExistingMember> members;
    FileDescriptor old{::open(archive.c_str(), O_RDONLY | O_CLOEXEC)};
    mode_t mode = newFileMode();
    if (old.get() >= 0) {
        struct stat info{};
        if (fstat(old.get(), &info) != 0)
            return "cannot read " + archive;
        mode = info.st_mode & 07777;
        // An empty file holds nothing to keep: it becomes a new archive.
        if (info.st_size > 0)
            if (std::string error = readMembers(old.get(), members); !error.empty())
                return archive + ": " + error;
    } else if (errno != ENOENT) {
        return "cannot read " + archive;
    }

    std::string temporaryPath = archive + ".XXXXXX";
    FileDescriptor temporary{mkstemp(temporaryPath.data())};
    if (temporary.get() < 0)
        return "cannot create a temporary file beside " + archive;
    std::string error = writeArchive(old.get(), members, file, name, temporary.get());
    if (error.empty() && fchmod(temporary.get(), mode) != 0)
        error = "cannot set the archive's permissions";
    if (error.empty() && !temporary.close())
        error = "cannot write the archive";
    if (error.empty() && std::rename(temporaryPath.c_str(), archive.c_str()) != 0)
        error = "cannot replace " + archive;
    if (!error.empty())
        ::unlink(temporaryPath.c_str());
    return error;
}

} // namespace shrink_tool
