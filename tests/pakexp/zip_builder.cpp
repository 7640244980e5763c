#include "tests/pakexp/zip_builder.h"

#include <random>
#include <stdexcept>
#include <zlib.h>

namespace pakexp_test {
namespace {

void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

unsigned versionNeeded(const Member& m) { return m.method == 8 ? 20 : 10; }

} // namespace

std::uint32_t crcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

Member storedMember(const std::string& name, const std::string& content)
{
    return encodedMember(name, 0, 0, content, content);
}

Member deflatedMember(const std::string& name, const std::string& content, int level, int strategy)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, content.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return encodedMember(name, 8, 0, out, content);
}

Member encodedMember(const std::string& name, std::uint16_t method, std::uint16_t flags,
                     const std::string& data, const std::string& content)
{
    Member m;
    m.name = name;
    m.method = method;
    m.flags = flags;
    m.data = data;
    m.crc = crcOf(content);
    m.size = static_cast<std::uint32_t>(content.size());
    return m;
}

namespace {

// The fields the local and the central header have alike, from the
// version needed to the name length.
void putSharedFields(std::string& zip, const Member& m)
{
    put16(zip, versionNeeded(m));
    put16(zip, m.flags);
    put16(zip, m.method);
    put16(zip, m.dosTime);
    put16(zip, m.dosDate);
    put32(zip, m.crc);
    put32(zip, static_cast<std::uint32_t>(m.data.size()));
    put32(zip, m.size);
    put16(zip, static_cast<unsigned>(m.name.size()));
}

} // namespace

std::string buildZip(const std::vector<Member>& members, bool centralDirectory)
{
    std::string zip;
    std::vector<std::uint32_t> offsets;
    for (const Member& m : members) {
        offsets.push_back(static_cast<std::uint32_t>(zip.size()));
        put32(zip, 0x04034B50);
        putSharedFields(zip, m);
        put16(zip, 0);
        zip += m.name;
        zip += m.data;
    }
    if (!centralDirectory)
        return zip;
    const std::uint32_t start = static_cast<std::uint32_t>(zip.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        put32(zip, 0x02014B50);
        put16(zip, 20);
        putSharedFields(zip, m);
        put16(zip, 0);
        put16(zip, 0);
        put16(zip, 0);
        put16(zip, 0);
        put32(zip, 0);
        put32(zip, offsets[i]);
        zip += m.name;
    }
    const std::uint32_t size = static_cast<std::uint32_t>(zip.size()) - start;
    put32(zip, 0x06054B50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, static_cast<unsigned>(members.size()));
    put16(zip, static_cast<unsigned>(members.size()));
    put32(zip, size);
    put32(zip, start);
    put16(zip, 0);
    return zip;
}

std::string sampleText(std::size_t size, std::uint32_t seed)
{
    static const char* const words[] = {"the", "reader", "packet", "message", "reply", "board",
                                        "conference", "of", "and", "a", "to", "QWK", "mail",
                                        "offline", "tagline", "sysop", "in", "is"};
    std::mt19937 random{seed};
    std::string text;
    while (text.size() < size) {
        text += words[random() % std::size(words)];
        const unsigned r = random() % 16;
        text += r == 0 ? ".\r\n" : r == 1 ? ", " : " ";
    }
    text.resize(size);
    return text;
}

std::string sampleBinary(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random{seed};
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Runs and repeats as well as noise, so every kind of code appears.
        const unsigned r = random() % 8;
        bytes[i] = r < 2 && i > 300 ? bytes[i - 1 - random() % 300] : static_cast<char>(random());
    }
    return bytes;
}

} // namespace pakexp_test
