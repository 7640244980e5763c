// Rebuilds the indexes of a 50,000-message packet (about 60 MB) and
// compares the time with reading the same file straight through, the way
// `cat` does. Prints both and fails when the rebuild takes over 3 times
// as long.

#include "falvor/packet/index_rebuild.h"
#include "tools/qwkgen/bulk_packet.h"
#include "tests/support/temp_home.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double plainRead(const std::string& path)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(1 << 17);
    while (file && std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
    }
    if (file)
        std::fclose(file);
    return millisecondsSince(start);
}

double rebuild(const std::string& directory)
{
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == ".NDX")
            std::filesystem::remove(entry.path());
    const auto start = Clock::now();
    if (!falvor::rebuildIndexes(directory + "/MESSAGES.DAT"))
        std::fputs("rebuild failed\n", stderr);
    return millisecondsSince(start);
}

} // namespace

int main()
{
    testing_support::TempDir dir;
    if (!qwkgen::writeBulkPacket(dir.path(), {.messages = 50000, .conferences = 20, .indexes = false})) {
        std::fputs("cannot write the packet\n", stderr);
        return 2;
    }
    const std::string messages = dir.file("MESSAGES.DAT");
    double bestRead = 1e9;
    double bestRebuild = 1e9;
    for (int round = 0; round < 7; ++round) {
        bestRead = std::min(bestRead, plainRead(messages));
        bestRebuild = std::min(bestRebuild, rebuild(dir.path()));
    }
    const double ratio = bestRebuild / bestRead;
    std::printf("MESSAGES.DAT %ju bytes: read %.1f ms, index rebuild %.1f ms, ratio %.2f (goal under 3)\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(messages)), bestRead, bestRebuild, ratio);
    return ratio < 3.0 ? 0 : 1;
}
