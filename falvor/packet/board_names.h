#pragma once

// The board name of each packet the user has opened, so the packet list
// can show which board a packet came from. One line per packet: the
// packet's name without directory and extension, padded with spaces to 9
// characters, then the board name.

#include "platform/base/status.h"

#include <optional>
#include <string>
#include <string_view>

namespace falvor {

class BoardNames {
public:
    explicit BoardNames(std::string path) : path_{std::move(path)} {}

    // The board name recorded for a packet name (compared without regard
    // to case), or nothing.
    std::optional<std::string> lookup(std::string_view packetName) const;

    // Appends a line for the packet unless its name is recorded already.
    platform::Status remember(std::string_view packetName, std::string_view boardName) const;

    // The name part of a packet path: no directory, no extension.
    static std::string packetName(std::string_view packetPath);

private:
    std::string path_;
};

} // namespace falvor
