#pragma once

#include "platform/base/messages.h"

#include <cstdint>

namespace pakexp {

// Sends the ZM_NOTIFY messages of one extraction to the caller's window
// (none when it gave no window) and keeps the total count of bytes written.
class Progress {
public:
    Progress(platform::WindowHandle window, std::uint64_t total);

    void archive(const char* path) const;
    void file(const char* name) const;
    void done() const;

    // The opening report: nothing written yet.
    void start() const;
    // Reports this file's percentage (low word) and that of all selected
    // files (high word).
    void report(std::uint32_t filePercent) const;
    void addWritten(std::uint64_t bytes) { written_ += bytes; }

    // 100 * part / whole; an empty whole counts as complete and more than
    // announced stays at 100.
    static std::uint32_t percent(std::uint64_t part, std::uint64_t whole);

private:
    void send(std::uint32_t code, std::intptr_t lParam) const;

    platform::WindowHandle window_;
    std::uint64_t total_;
    std::uint64_t written_ = 0;
};

} // namespace pakexp
