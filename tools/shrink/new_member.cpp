#include "tools/shrink/new_member.h"

#include "tools/shrink/file_io.h"
#include "tools/shrink/zip_format.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace shrink_tool {
namespace {

constexpr std::uint16_t VersionNeeded = 20;
constexpr std::size_t Chunk = 65536;

class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_{::open(path.c_str(), O_RDONLY | O_CLOEXEC)} {}
    ~OpenFile() { if (fd_ >= 0) ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

std::string localHeader(const WrittenMember& m)
{
    std::string h;
    put32(h, LocalHeaderSignature);
    put16(h, VersionNeeded);
    put16(h, 0);
    put16(h, m.method);
    put16(h, m.dosTime);
    put16(h, m.dosDate);
    put32(h, m.crc);
    put32(h, m.compressedSize);
    put32(h, m.uncompressedSize);
    put16(h, static_cast<std::uint16_t>(m.name.size()));
    put16(h, 0);
    return h + m.name;
}

ssize_t readSome(int fd, unsigned char* into, std::size_t size)
{
    ssize_t got;
    do
        got = ::read(fd, into, size);
    while (got < 0 && errno == EINTR);
    return got;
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
        const ssize_t got = readSome(in, input, sizeof input);
        if (got < 0) {
            ok = false;
            break;
        }
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        crc = crc32(crc, input, static_cast<uInt>(got));
        total += static_cast<std::uint64_t>(got);
        z.next_in = input;
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = output;
            z.avail_out = sizeof output;
            if (deflate(&z, flush) == Z_STREAM_ERROR || !writeAll(out, output, sizeof output - z.avail_out))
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
    OpenFile in{path};
    struct stat info{};
    if (in.get() < 0 || fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return "cannot read " + path;
    if (info.st_size > 0xFFFFFFFFLL)
        return path + " is too large for a ZIP archive without ZIP64";

    m.name = name;
    m.method = 8;
    toDos(info.st_mtime, m.dosDate, m.dosTime);
    if (!currentEnd(out, m.localOffset) || !writeAll(out, localHeader(m).data(), LocalHeaderSize + name.size()))
        return "cannot write the archive";
    const std::uint64_t dataStart = m.localOffset + LocalHeaderSize + name.size();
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
    if (!writeAt(out, m.localOffset, localHeader(m)))
        return "cannot write the archive";
    return {};
}

std::string centralRecord(const WrittenMember& m)
{
    std::string r;
    put32(r, CentralHeaderSignature);
    put16(r, VersionNeeded); // made by: the DOS attribute model
    put16(r, VersionNeeded);
    put16(r, 0);
    put16(r, m.method);
    put16(r, m.dosTime);
    put16(r, m.dosDate);
    put32(r, m.crc);
    put32(r, m.compressedSize);
    put32(r, m.uncompressedSize);
    put16(r, static_cast<std::uint16_t>(m.name.size()));
    put16(r, 0);
    put16(r, 0);
    put16(r, 0);
    put16(r, 0);
    put32(r, 0);
    put32(r, static_cast<std::uint32_t>(m.localOffset));
    return r + m.name;
}

} // namespace shrink_tool
