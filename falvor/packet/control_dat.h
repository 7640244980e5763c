#pragma once

// CONTROL.DAT, the text file that describes a packet: the board, the
// user, the conferences, the screen files and the user's account lines.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

struct ControlConference {
    std::uint16_t number = 0;
    std::string name = "Blank";
};

struct ControlDat {
    // Conference numbers are 16-bit and the conference table adds three
    // pseudo-conferences to a table of 16-bit positions, so no packet can
    // describe more conferences than this.
    static constexpr std::size_t maxConferences = 65536 - 3;
    static constexpr std::size_t extendedLineCount = 25;
    static constexpr std::size_t maxLineLength = 255;

    std::string boardName;
    std::string boardCity;
    std::string boardPhone;
    std::string sysop;
    std::string bbsid;
    std::string userName;
    // Line 11 as read: the number of conferences minus one.
    std::int64_t lastConference = 0;
    // lastConference + 1 entries (none when that is not positive, at most
    // maxConferences); entries the file does not reach are 0 / "Blank".
    std::vector<ControlConference> conferences;
    std::string welcomeFile;
    std::string newsFile;
    std::string goodbyeFile;
    std::array<std::string, extendedLineCount> extended;

    // The board's clock when it made the packet, as the board wrote it.
    static constexpr std::size_t packetTimeLine = 22;
    static constexpr std::size_t packetDateLine = 23;
    const std::string& packetTime() const { return extended[packetTimeLine]; }
    const std::string& packetDate() const { return extended[packetDateLine]; }
};

// Lines end in CR LF, LF or CR and are cut to 255 characters; a line past
// the end of the text reads as empty.
ControlDat parseControlDat(std::string_view text);
// Nothing when the file cannot be read. The file is read as a stream and
// only up to the last line used, so its size does not matter.
std::optional<ControlDat> readControlDat(const std::string& path);

// Names from a packet (the BBSID, screen file names) name a file in one
// directory only when they are plain: not empty, not "." or "..", and
// without "/", "\\" or NUL. Everything that builds a file name from the
// packet goes by this one rule.
bool isPlainFileName(std::string_view name);

// Everything after the first comma of line 5, untrimmed; the whole line
// when it has no comma.
std::string bbsidFromLine(std::string_view line);

} // namespace falvor
