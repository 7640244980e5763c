#pragma once

// Running ZIP_DECOMPRESS in tests: archives written to a temporary folder,
// the files it leaves, its progress messages, and Info-ZIP as the referee.

#include "platform/base/messages.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pakexp_test {

// Every regular file below `directory`, by path relative to it.
std::map<std::string, std::string> filesBelow(const std::string& directory);

struct Notification {
    std::uintptr_t code;
    std::uint32_t lParam; // the value, for ZN_PROGRESS and ZN_DONE
    std::string text;     // the string, for ZN_ARCHIVE and ZN_FILE
    bool operator==(const Notification&) const = default;
};

// A window that records every ZM_NOTIFY it is sent.
class Recorder {
public:
    Recorder();
    std::uint32_t handle() const { return platform::toRaw(window_.handle()); }
    std::vector<Notification> notes;

private:
    platform::ScopedWindow window_;
};

// What Info-ZIP's unzip extracts for `member` of the archive (to stdout),
// and whether its own test of the whole archive passes.
std::string infoZipExtract(const std::string& archive, const std::string& member);
bool infoZipTestPasses(const std::string& archive);

// Folder of the real legacy archives made by an old PKZIP (see its README).
std::string legacyArchiveFolder();

} // namespace pakexp_test
