#pragma once

// Profile (INI) files with the semantics of the classic profile functions:
// section and key names match without regard to case, values are trimmed,
// writing a key keeps every other section, key and comment as it was.

#include "platform/base/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileFile {
public:
    // A missing or unreadable file reads as empty.
    static ProfileFile load(const std::string& path);
    // For a read-modify-write: a missing file gives an empty profile, but an
    // existing file that cannot be read is a failure, so that saving cannot
    // wipe it.
    static Status loadForUpdate(const std::string& path, ProfileFile& profile);

    // The key's value, or `fallback` when section or key is missing; at most
    // `bufferSize - 1` characters, as a NUL-terminated buffer of that size
    // would hold.
    std::string get(std::string_view section, std::string_view key, std::string_view fallback,
                    std::size_t bufferSize) const;
    bool contains(std::string_view section, std::string_view key) const;

    // Sets a key, appending the section or the key when missing. The value
    // ends at a NUL, as a NUL-terminated string would, and line breaks
    // become blanks; one that begins or ends with a blank or a quote is
    // written in double quotes, so that get() gives it back unchanged.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Writes the whole file (through a temporary file, so a failed write
    // leaves the old file as it was), creating its folder when missing. The
    // failure names the file and the reason.
    Status save(const std::string& path) const;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    bool crlf_ = false; // the file's own line ends are written back
};

std::string getProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view fallback, std::size_t bufferSize);
Status writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view value);

} // namespace platform
