#include "tools/shrink/new_member.h"

#include "platform/base/fd_io.h"
#include "tools/shrink/file_io.h"
#include "tools/shrink/string_fields.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace shrink_tool {
namespace {

constexpr std::uint16_t VersionNeededToExtract = 20; // Deflate
constexpr std::size_t Chunk = 65536;

void toDos(std::time_t stamp, std::uint16_t& date, std::uint16_t& time)
{
    std::tm local{};
    localtime_r(&stamp, &local);
    if (local.tm_year < 80) { // DOS dates start in 1980
        date = 1 << 5 | 1;
        time = 0;
        return;
    }
    date = static_cast<std::uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    time = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
}

// The fields local and central headers share, from the version needed to
// the extra-field length, into `record` from `versionNeededAt` on.
void setSharedFields(std::string& record, std::size_t versionNeededAt, const WrittenMember& m)
{
    using namespace zip_layout::local_header;
    const auto at = [versionNeededAt](std::size_t field) { return versionNeededAt + field - VersionNeeded; };
    set16(record, at(VersionNeeded), VersionNeededToExtract);
    set16(record, at(Method), m.method);
    set16(record, at(DosTime), m.dosTime);
    set16(record, at(DosDate), m.dosDate);
    set32(record, at(Crc), m.crc);
    set32(record, at(CompressedSize), m.compressedSize);
    set32(record, at(UncompressedSize), m.uncompressedSize);
    set16(record, at(NameLength), static_cast<std::uint16_t>(m.name.size()));
}

std::string localHeader(const WrittenMember& m)
{
    using namespace zip_layout;
    std::string header(local_header::Size, '\0');
    set32(header, 0, local_header::Signature);
    setSharedFields(header, local_header::VersionNeeded, m);
    return header + m.name;
}

// Deflates the whole input to `out`; false on a read, write or zlib error.
bool deflateFile(int in, int out, WrittenMember& m)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    unsigned char input[Chunk];
    unsigned char output[Chunk];
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool ok = true;
    for (int flush = Z_NO_FLUSH; ok && flush != Z_FINISH;) {
        const std::optional<std::size_t> got = platform::readFully(in, input, sizeof input);
        if (!got) {
            ok = false;
            break;
        }
        flush = *got < sizeof input ? Z_FINISH : Z_NO_FLUSH;
        crc = crc32(crc, input, static_cast<uInt>(*got));
        total += *got;
        z.next_in = input;
        z.avail_in = static_cast<uInt>(*got);
        do {
            z.next_out = output;
            z.avail_out = sizeof output;
            if (deflate(&z, flush) == Z_STREAM_ERROR || !platform::writeFully(out, output, sizeof output - z.avail_out))
                ok = false;
        } while (ok && z.avail_out == 0);
    }
    const std::uint64_t compressed = z.total_out;
    deflateEnd(&z);
    if (!ok || total > 0xFFFFFFFFu || compressed > 0xFFFFFFFFu)
        return false;
    m.crc = static_cast<std::uint32_t>(crc);
    m.uncompressedSize = static_cast<std::uint32_t>(total);
    m.compressedSize = static_cast<std::uint32_t>(compressed);
    return true;
}

} // namespace

std::string writeMember(const std::string& path, const std::string& name, int out, WrittenMember& m)
{
    const platform::FileDescriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info{};
    if (in.get() < 0 || fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return "cannot read " + path;
    if (info.st_size > 0xFFFFFFFFLL)
        return path + " is too large for a ZIP archive without ZIP64";

    m.name = name;
    m.method = 8;
    toDos(info.st_mtime, m.dosDate, m.dosTime);
    if (!currentEnd(out, m.localOffset) || !platform::writeFully(out, localHeader(m).data(), zip_layout::local_header::Size + name.size()))
        return "cannot write the archive";
    const std::uint64_t dataStart = m.localOffset + zip_layout::local_header::Size + name.size();
    if (!deflateFile(in.get(), out, m))
        return "cannot compress " + path;

    if (m.compressedSize >= m.uncompressedSize) {
        // Deflate did not help: store the bytes instead.
        m.method = 0;
        m.compressedSize = m.uncompressedSize;
        if (lseek(out, static_cast<off_t>(dataStart), SEEK_SET) < 0 || !copyRange(in.get(), 0, m.uncompressedSize, out)
            || ftruncate(out, static_cast<off_t>(dataStart + m.uncompressedSize)) != 0)
            return "cannot write the archive";
    }
    const std::string header = localHeader(m);
    if (!platform::writeFullyAt(out, m.localOffset, header.data(), header.size()))
        return "cannot write the archive";
    return {};
}

std::string centralRecord(const WrittenMember& m)
{
    using namespace zip_layout;
    std::string record(central_header::Size, '\0');
    set32(record, 0, central_header::Signature);
    set16(record, central_header::VersionMadeBy, VersionNeededToExtract); // the DOS attribute model
    setSharedFields(record, central_header::VersionNeeded, m);
    set32(record, central_header::LocalHeaderOffset, static_cast<std::uint32_t>(m.localOffset));
    return record + m.name;
}

} // namespace shrink_tool
