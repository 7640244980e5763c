// Times the text search over the MESSAGES.DAT of a large generated packet,
// opened as the reader opens it, against `grep -c -i -F` of the same string
// over the same file: once for a string of the last message, once for one
// found nowhere. Reports the ratio and the memory the search takes above
// the open packet. Not a test: run it with `make bench-search`, or as
// `search_bench [runs] [messages]` for another size.

#include "bench/support/bench_packet.h"
#include "bench/support/bench_table.h"
#include "falvor/browse/text_search.h"
#include "falvor/packet/message_file.h"
#include "falvor/packet/message_text.h"
#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double goalRatio = 1.5;
constexpr long goalKilobytes = 8 * 1024;
constexpr const char* grepProgram = "/usr/bin/grep";

class Unwatched : public falvor::SearchProgress {
public:
    bool carryOn(std::int64_t) override { return true; }
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The start of the last text line of the last message, upper-cased so the
// search has letters to fold: a string the whole file must be read to find.
std::string stringOfTheLastMessage(const falvor::MessageFile& file)
{
    std::uint64_t last = 0;
    file.forEachMessage([&](std::uint64_t block, const falvor::MessageHeader&) { last = block; });
    const auto message = file.readMessage(static_cast<std::int64_t>(last));
    if (!message)
        return {};
    const std::vector<std::string> lines = falvor::messageLines(message->text);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->size() >= falvor::searchStringLimit)
            return platform::toUpperAscii(line->substr(0, falvor::searchStringLimit));
    }
    return {};
}

struct StringTimes {
    double ours = -1; // seconds, negative when the search failed
    double grep = 0;
};

StringTimes benchString(const std::string& messages, const std::string& text, const char* what, int runs)
{
    std::vector<double> ours, grep;
    std::size_t found = 0;
    for (int run = 0; run < runs; ++run) {
        grep.push_back(bench::secondsToRun({grepProgram, "-c", "-i", "-F", text, messages}));
        Unwatched watcher;
        const auto start = Clock::now();
        const falvor::SearchResult result = falvor::searchMessages(messages, text, watcher);
        ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        found = result.blocks.size();
        if (!result.status.ok()) {
            std::fprintf(stderr, "%s\n", result.status.message().c_str());
            return {};
        }
    }
    const double ratio = median(ours) / median(grep);
    std::printf("%s \"%s\": %zu messages found\n  search (median of %d): %.1f ms\n  grep   (median of %d): %.1f ms\n"
                "  ratio: %.2f (goal: at most %.1f)\n",
                what, text.c_str(), found, runs, median(ours) * 1e3, runs, median(grep) * 1e3, ratio, goalRatio);
    return {median(ours), median(grep)};
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long long messageCount = argc > 2 ? std::max(1000LL, std::atoll(argv[2])) : 500'000;
    const std::string root = (std::filesystem::temp_directory_path() / "falvor-search-bench").string();
    const std::string work = platform::joinPath(root, "Work");
    qwkgen::BulkOptions options;
    options.messages = messageCount;
    options.conferences = 20;
    if (!bench::writeUnpackedPacket(root, options))
        return 1;
    bench::QuietUi ui;
    falvor::PacketSession session{bench::settingsFor(root, work), ui};
    if (!session.openPacket()) {
        std::fprintf(stderr, "the packet did not open\n");
        return 1;
    }
    const std::string messages = platform::findFileNoCase(work, "MESSAGES.DAT").value_or("");
    std::printf("MESSAGES.DAT: %.1f MB, %lld messages\n", double(platform::fileSize(messages).value_or(0)) / 1e6,
                messageCount);
    const std::string last = session.messages() ? stringOfTheLastMessage(*session.messages()) : std::string{};
    if (last.empty()) {
        std::fprintf(stderr, "the last message has no line to search for\n");
        return 1;
    }
    // Read once, so every timed run finds the file in the cache.
    bench::secondsToRun({"/bin/cat", messages});

    const long opened = bench::peakKilobytes();
    const StringTimes inLast = benchString(messages, last, "in the last message", runs);
    const StringTimes nowhere = benchString(messages, "Seagull sandwiches", "nowhere", runs);
    const long searching = bench::peakKilobytes() - opened;
    std::printf("peak memory above the open packet: %.1f MB (goal: under %ld)\n", double(searching) / 1024,
                goalKilobytes / 1024);
    bool met = true;
    for (const auto& [times, what] : {std::pair{inLast, "found in the last message"}, std::pair{nowhere, "found nowhere"}}) {
        const double ratio = times.ours / times.grep;
        const bool rowMet = times.ours >= 0 && ratio <= goalRatio && searching < goalKilobytes;
        bench::printTableRow({"search " + std::to_string(messageCount) + " messages, " + what,
                              bench::formatted("%.0f ms", times.ours * 1e3), "grep -c -i -F",
                              bench::formatted("%.0f ms", times.grep * 1e3), bench::formatted("%.2fx", ratio),
                              double(searching) / 1024,
                              bench::formatted("<= %.1fx", goalRatio) + bench::formatted(", < %.0f MB", goalKilobytes / 1024.0),
                              rowMet});
        met = met && rowMet;
    }
    std::filesystem::remove_all(root);
    return met ? 0 : 1;
}
