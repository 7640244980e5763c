#pragma once

// The progress line UnZip.Exe draws on a terminal from pakexp's ZM_NOTIFY
// messages, and the one-line text for each result code.

#include <cstddef>
#include <cstdint>
#include <string>

namespace unzip_tool {

class ConsoleProgress {
public:
    // `terminal` false: the messages are followed but nothing is drawn.
    // Lines take at most `width` - 1 columns, so the cursor never wraps;
    // where the name does not fit it is cut from the front, and below the
    // width of the numbers only the total percentage is drawn, or nothing.
    ConsoleProgress(bool terminal, int width);

    // Handles one ZM_NOTIFY; answers the text to write (often nothing).
    std::string onNotify(std::uintptr_t code, std::intptr_t lParam);

    // The entry named last, for error messages.
    const std::string& currentFile() const { return file_; }

private:
    std::string line(unsigned filePercent, unsigned totalPercent) const;

    bool terminal_;
    std::size_t columns_; // room for a line
    std::string file_;
    std::string drawn_;
};

// One line saying what went wrong, or empty for success.
std::string errorMessage(std::uint16_t result, const std::string& archive, const std::string& file);

} // namespace unzip_tool
