#pragma once

// The progress line UnZip.Exe draws on a terminal from pakexp's ZM_NOTIFY
// messages, and the one-line text for each result code.

#include <cstdint>
#include <string>

namespace unzip_tool {

class ConsoleProgress {
public:
    // `terminal` false: the messages are followed but nothing is drawn.
    ConsoleProgress(bool terminal, int width);

    // Handles one ZM_NOTIFY; answers the text to write (often nothing).
    std::string onNotify(std::uintptr_t code, std::intptr_t lParam);

    // The entry named last, for error messages.
    const std::string& currentFile() const { return file_; }

private:
    std::string line(unsigned filePercent, unsigned totalPercent) const;

    bool terminal_;
    int width_;
    std::string file_;
    std::string drawn_;
};

// One line saying what went wrong, or empty for success.
std::string errorMessage(std::uint16_t result, const std::string& archive, const std::string& file);

} // namespace unzip_tool
