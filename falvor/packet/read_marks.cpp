#include "falvor/packet/read_marks.h"

#include "platform/base/files.h"
#include "platform/base/little_endian.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace falvor {
namespace {

constexpr std::size_t kGroupHeaderSize = 18;
constexpr std::size_t kEntrySize = 9;
// The entry count is read back as 16 bits: a larger group is written as
// several groups of the same conference.
constexpr std::size_t kMaxEntriesPerGroup = 0xFFFF;

void putLittleEndian16(std::string& out, std::uint16_t value)
{
    out.resize(out.size() + 2);
    platform::writeLittleEndian16(out.data() + out.size() - 2, value);
}

void putLittleEndian32(std::string& out, std::uint32_t value)
{
    out.resize(out.size() + 4);
    platform::writeLittleEndian32(out.data() + out.size() - 4, value);
}

} // namespace

bool ReadMarks::isRead(std::uint16_t conference, std::uint32_t message) const
{
    return members_.contains(key(conference, static_cast<std::uint16_t>(message)));
}

bool ReadMarks::markRead(std::uint16_t conference, std::uint32_t message)
{
    const auto low = static_cast<std::uint16_t>(message);
    if (!members_.insert(key(conference, low)).second)
        return true;
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [&](const Group& g) { return g.conference == conference; });
    if (group == groups_.end())
        group = groups_.insert(groups_.end(), Group{conference, {}});
    group->messages.push_back(low);
    return false;
}

void ReadMarks::clear()
{
    groups_.clear();
    members_.clear();
}

std::string ReadMarks::serialize() const
{
    std::string out;
    for (const Group& group : groups_) {
        for (std::size_t start = 0; start < group.messages.size(); start += kMaxEntriesPerGroup) {
            const std::size_t count = std::min(kMaxEntriesPerGroup, group.messages.size() - start);
            putLittleEndian16(out, group.conference);
            putLittleEndian32(out, static_cast<std::uint32_t>(count));
            out.append(12, '\0');
            for (std::size_t i = start; i < start + count; ++i) {
                putLittleEndian32(out, group.messages[i]);
                out.append(5, '\0'); // flag byte and four unused bytes
            }
        }
    }
    return out;
}

void ReadMarks::addSerialized(std::string_view bytes)
{
    std::size_t offset = 0;
    while (offset + kGroupHeaderSize <= bytes.size()) {
        const auto conference = static_cast<std::uint16_t>(platform::readLittleEndian16(bytes.data() + offset));
        const std::uint32_t count = platform::readLittleEndian32(bytes.data() + offset + 2) & 0xFFFF;
        offset += kGroupHeaderSize;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (offset + kEntrySize > bytes.size())
                return;
            markRead(conference, platform::readLittleEndian32(bytes.data() + offset));
            offset += kEntrySize;
        }
    }
}

std::string readMarksFolder(const std::string& programDirectory)
{
    return platform::joinPath(programDirectory, "Sav");
}

ReadMarksFile::ReadMarksFile(std::string savDirectory, std::string_view packetPath)
    : path_{platform::joinPath(savDirectory, platform::baseName(packetPath))}
    , packetPath_{packetPath}
{
}

bool ReadMarksFile::loadInto(ReadMarks& marks) const
{
    // A file that cannot be read has stamp 0 on both sides of the
    // comparison, as the original did; only a real match loads.
    const auto packetStamp = platform::fileStamp(packetPath_).value_or(0);
    const auto marksStamp = platform::fileStamp(path_).value_or(0);
    if (packetStamp != marksStamp || packetStamp == 0) {
        platform::removeFile(path_);
        return false;
    }
    std::ifstream in{path_, std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
    marks.addSerialized(bytes);
    return true;
}

platform::Status ReadMarksFile::save(const ReadMarks& marks) const
{
    if (marks.empty())
        return platform::Status::success();
    {
        std::ofstream out{path_, std::ios::binary | std::ios::trunc};
        const std::string bytes = marks.serialize();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            return platform::Status::failure("Cannot write " + path_ + ": " + std::strerror(errno));
    }
    if (const auto stamp = platform::fileStamp(packetPath_))
        platform::setFileStamp(path_, *stamp);
    return platform::Status::success();
}

void cleanReadMarksFolder(const std::string& savDirectory, const std::string& packetDirectory)
{
    for (const std::string& name : platform::findFiles(savDirectory, "*.*")) {
        const std::string saved = platform::joinPath(savDirectory, name);
        const auto packet = platform::findFileNoCase(packetDirectory, name);
        const auto packetStamp = packet ? platform::fileStamp(*packet) : std::nullopt;
        if (!packetStamp || platform::fileStamp(saved) != packetStamp)
            platform::removeFile(saved);
    }
}

platform::Status followPacketRename(const std::string& savDirectory, std::string_view oldPacketPath,
                                    std::string_view newPacketPath)
{
    const auto saved = platform::findFileNoCase(savDirectory, platform::baseName(oldPacketPath));
    const std::string renamed = platform::joinPath(savDirectory, platform::baseName(newPacketPath));
    if (!saved || *saved == renamed)
        return platform::Status::success();
    return platform::replaceFile(*saved, renamed);
}

} // namespace falvor
