#pragma once

// The small list files of the program directory (twit lists, pick lists):
// plain text, one entry per CR LF line, found by name without regard to
// case and saved without ever losing the old file.

#include "platform/base/status.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// An existing file of that name in the directory in any case, else the
// name as written.
std::string lineFilePath(const std::string& directory, std::string_view name);

// A text's lines without their CR LF (a bare LF ends a line too); text
// after the last line end is a last line.
std::vector<std::string> splitLines(std::string_view bytes);

enum class LineFileState { Read, Missing, Unreadable };

struct LineFile {
    std::vector<std::string> lines; // each cut to the limit asked for
    LineFileState state = LineFileState::Missing;
};

// The lines of a file; none when it is missing or cannot be read, and the
// state tells which.
LineFile readLineFile(const std::string& path, std::size_t lineLimit);

// Writes the lines, each followed by CR LF, through a temporary file and a
// rename; a file reached through a symbolic link is written where the link
// leads. The old file stays whole when the new one cannot be written.
platform::Status writeLineFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace falvor
