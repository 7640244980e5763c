#pragma once

// The set of messages already read, as (conference number, message number)
// pairs. Message numbers are kept as their low 16 bits, so numbers that
// differ by a multiple of 65536 share a mark. Conferences keep the order in
// which they were first used and entries their insertion order, which is
// the order of the saved file.

#include "platform/base/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace falvor {

class ReadMarks {
public:
    bool isRead(std::uint16_t conference, std::uint32_t message) const;

    // Adds the pair; answers whether it was there already (then nothing is
    // added).
    bool markRead(std::uint16_t conference, std::uint32_t message);

    bool empty() const { return groups_.empty(); }
    void clear();

    // The saved form: per conference a group header (number, entry count,
    // 12 unused bytes) and 9-byte entries.
    std::string serialize() const;
    // Adds the pairs of a saved form; a short group or entry ends the
    // reading, keeping what was read before it.
    void addSerialized(std::string_view bytes);

    struct Group {
        std::uint16_t conference;
        std::vector<std::uint16_t> messages;
    };
    const std::vector<Group>& groups() const { return groups_; }

private:
    static std::uint32_t key(std::uint16_t conference, std::uint16_t message)
    {
        return (std::uint32_t{conference} << 16) | message;
    }

    std::vector<Group> groups_;
    std::unordered_set<std::uint32_t> members_;
};

// The folder of the read-marks files: "Sav" in the program directory.
std::string readMarksFolder(const std::string& programDirectory);

// The read-marks file of a packet: in `savDirectory`, named like the packet
// file, and valid only while its time stamp equals the packet's.
class ReadMarksFile {
public:
    ReadMarksFile(std::string savDirectory, std::string_view packetPath);

    const std::string& path() const { return path_; }

    // Loads the marks when the file carries the packet's stamp; otherwise
    // deletes the stale file. Answers whether marks were loaded.
    bool loadInto(ReadMarks& marks) const;

    // Writes the marks and gives the file the packet's stamp. Nothing is
    // written, and an existing file stays, when the set is empty.
    platform::Status save(const ReadMarks& marks) const;

private:
    std::string path_;
    std::string packetPath_;
};

// Deletes every file of the folder unless a file of the same name with the
// same stamp lies in the packet directory: marks of packets that are gone
// or have changed are of no use.
void cleanReadMarksFolder(const std::string& savDirectory, const std::string& packetDirectory);

// A packet renamed keeps its read marks: its marks file takes the new name
// (a rename keeps the packet's stamp, so the marks stay valid). A file
// already under the new name is replaced: no packet had that name, so
// those marks belonged to one that is gone. Nothing to move is no failure.
platform::Status followPacketRename(const std::string& savDirectory, std::string_view oldPacketPath,
                                    std::string_view newPacketPath);

} // namespace falvor
