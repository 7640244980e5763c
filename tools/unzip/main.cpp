// UnZip.Exe <archive> <directory>: extracts every entry of the archive into
// the directory (made when missing), without stored paths, and exits with
// pakexp's result code.

#include "pakexp/pakexp.h"
#include "platform/base/messages.h"
#include "tools/unzip/console_progress.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int UsageError = 64;

void usage(FILE* to)
{
    std::fputs("Usage: UnZip.Exe <archive> <directory>\n"
               "Extracts every file of a ZIP archive into the directory (stored folders are\n"
               "not kept). The exit status is the unzip library's result code: 0 success,\n"
               "1 not a readable ZIP archive, 2-5 out of memory, 6 CRC error, 7 archive\n"
               "not reopened, 9 a file not extracted, 10 no entries matched; 64 bad usage.\n",
               to);
}

int terminalWidth()
{
    winsize size{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col ? size.ws_col : 80;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        usage(stdout);
        return 0;
    }
    if (argc != 3) {
        usage(stderr);
        return UsageError;
    }
    const std::string archive = argv[1];
    // A missing target directory is made, as a user of the command expects.
    std::error_code ignored;
    std::filesystem::create_directories(argv[2], ignored);

    const bool terminal = isatty(STDOUT_FILENO);
    unzip_tool::ConsoleProgress progress{terminal, terminal ? terminalWidth() : 80};
    platform::ScopedWindow window{[&](platform::MessageId message, platform::WParam code, platform::LParam lParam) {
        if (message == ZM_NOTIFY) {
            const std::string text = progress.onNotify(code, lParam);
            if (!text.empty()) {
                std::fputs(text.c_str(), stdout);
                std::fflush(stdout);
            }
        }
        return platform::MessageResult{0};
    }};

    const std::uint16_t result = ZIP_DECOMPRESS(archive.c_str(), argv[2], "*.*", 0, platform::toRaw(window.handle()));
    const std::string message = unzip_tool::errorMessage(result, archive, progress.currentFile());
    if (!message.empty())
        std::fprintf(stderr, "UnZip.Exe: %s\n", message.c_str());
    return result;
}
