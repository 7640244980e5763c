// Times opening a large unpacked packet (indexes rebuilt, conference table
// built) against reading its MESSAGES.DAT once with cat, and reports the
// memory the model took; then times opening a packet of the most
// conferences a packet can describe, one message each. Not a test: run it
// with `make bench-open`, or as `open_bench [runs] [messages] [cases]` for
// another size (500000 is the large case) or some of the cases ("plain",
// "many", "headers", "packed", comma-separated); then times opening
// 500,000 messages with a HEADERS.DAT section for each, and last unpacking
// and opening the large packet zipped, against libdeflate's gunzip and cat
// of the same data.

#include "bench/support/bench_headers.h"
#include "bench/support/bench_packet.h"
#include "bench/support/bench_table.h"
#include "falvor/archive/archiver.h"
#include "falvor/packet/message_index.h"
#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::peakKilobytes;
using bench::formatted;
using bench::QuietUi;
using bench::settingsFor;
using bench::writeInChild;
using bench::writeSaveInfo;
using Clock = std::chrono::steady_clock;

void removeIndexes(const std::string& work)
{
    for (const std::string& name : platform::findFiles(work, "*.NDX"))
        platform::removeFile(platform::joinPath(work, name));
}

// Every conference number but the three pseudo-conferences' own: 65,533
// conferences, each with an index of one message (the bulk generator's
// 64,999, and the rest copied from its first index).
bool widenToAllConferences(const std::string& work)
{
    std::vector<std::uint16_t> numbers{0};
    for (int number = 1; number <= 0xFFFF; ++number) {
        if (number < falvor::personalConference || number > falvor::searchConference)
            numbers.push_back(static_cast<std::uint16_t>(number));
    }
    const auto firstIndex = platform::findFileNoCase(work, falvor::indexFileName(1));
    const auto control = platform::findFileNoCase(work, "CONTROL.DAT");
    if (!firstIndex || !control)
        return false;
    for (const std::uint16_t number : numbers) {
        const std::string index = platform::joinPath(work, falvor::indexFileName(number));
        if (!platform::fileExists(index))
            std::filesystem::copy_file(*firstIndex, index);
    }
    std::string text = "Bench Board\r\nCity\r\nPhone\r\nSysop\r\n0,BENCH\r\n01-01-2026,00:00:00\r\nUSER\r\n"
                       "MENU\r\n0\r\n0\r\n" + std::to_string(numbers.size() - 1) + "\r\n";
    for (const std::uint16_t number : numbers)
        text += std::to_string(number) + "\r\nConference " + std::to_string(number) + "\r\n";
    text += "WELCOME\r\nNEWS\r\nGOODBYE\r\n0\r\n";
    std::FILE* out = std::fopen(control->c_str(), "wb");
    const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return out && std::fclose(out) == 0 && written;
}

// Median time to open the packet left unpacked in `work`; negative when it
// does not open.
double medianOpenSeconds(const falvor::SessionSettings& settings, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QuietUi ui;
        falvor::PacketSession session{settings, ui};
        const auto start = Clock::now();
        if (!session.openPacket())
            return -1;
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Goal: a packet of every conference a packet can describe opens in under
// 0.3 s: linear in the number of conferences, with no directory search
// per conference.
bool benchManyConferences(const std::string& root, int runs)
{
    const std::string work = platform::joinPath(root, "ManyWork");
    std::filesystem::create_directories(work);
    qwkgen::BulkOptions options;
    options.messages = qwkgen::maxBulkConferences;
    options.conferences = qwkgen::maxBulkConferences;
    if (!writeInChild(work, options) || !widenToAllConferences(work)) {
        std::fprintf(stderr, "the packet of many conferences could not be written\n");
        return false;
    }
    writeSaveInfo(work, root + "/MANY.QWK");
    const double open = medianOpenSeconds(settingsFor(root, work), runs);
    if (open < 0) {
        std::fprintf(stderr, "the packet of many conferences did not open\n");
        return false;
    }
    const bool met = open < 0.3;
    std::printf("open with 65533 conferences of one message (median of %d): %.1f ms (goal: under 300)\n", runs,
                open * 1e3);
    bench::printTableRow({"open 65,533 conferences", formatted("%.0f ms", open * 1e3), "-", "-", "-", -1, "< 300 ms", met});
    return met;
}

struct OpenTimes {
    double open = -1; // seconds; negative when the packet did not open whole
    double cat = 0;
    long model = 0; // peak kilobytes above the start
};

// Medians of `runs` openings of the packet left unpacked for `settings`
// and of cat reading `files`, and the memory the openings took.
// `beforeEach` runs before every opening; `whole` says whether an opened
// packet is all there.
OpenTimes timeOpening(const falvor::SessionSettings& settings, const std::vector<std::string>& files, int runs,
                      const std::function<void()>& beforeEach,
                      const std::function<bool(const falvor::PacketSession&)>& whole)
{
    std::vector<std::string> cat{"/bin/cat"};
    cat.insert(cat.end(), files.begin(), files.end());
    const long baseline = peakKilobytes();
    std::vector<double> openTimes, catTimes;
    for (int run = 0; run < runs; ++run) {
        beforeEach();
        catTimes.push_back(bench::secondsToRun(cat));
        QuietUi ui;
        falvor::PacketSession session{settings, ui};
        const auto start = Clock::now();
        if (!session.openPacket() || !whole(session))
            return {};
        openTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(openTimes.begin(), openTimes.end());
    std::sort(catTimes.begin(), catTimes.end());
    return {openTimes[openTimes.size() / 2], catTimes[catTimes.size() / 2], peakKilobytes() - baseline};
}

// Goal: a packet from today's boards, a HEADERS.DAT section for every one
// of 500,000 messages, opens within 1.3 times reading MESSAGES.DAT and
// HEADERS.DAT once with cat, in under 64 MB of model memory.
bool benchExtendedHeaders(const std::string& root, int runs)
{
    constexpr long long messageCount = 500'000;
    const std::string work = platform::joinPath(root, "HeadersWork");
    std::filesystem::create_directories(work);
    qwkgen::BulkOptions options;
    options.messages = messageCount;
    options.conferences = 20;
    // As boards send them, with their index files: opening counts those and
    // indexes HEADERS.DAT.
    options.indexes = true;
    if (!writeInChild(work, options) || !bench::writeHeadersDat(work)) {
        std::fprintf(stderr, "the packet with HEADERS.DAT could not be written\n");
        return false;
    }
    writeSaveInfo(work, root + "/HEADERS.QWK");
    const std::string messages = platform::findFileNoCase(work, "MESSAGES.DAT").value_or("");
    const std::string headers = platform::joinPath(work, "HEADERS.DAT");
    std::printf("MESSAGES.DAT: %.1f MB, HEADERS.DAT: %.1f MB, %lld messages, with index files\n",
                double(platform::fileSize(messages).value_or(0)) / 1e6,
                double(platform::fileSize(headers).value_or(0)) / 1e6, messageCount);

    const OpenTimes times = timeOpening(
        settingsFor(root, work), {messages, headers}, runs, [] {},
        [](const falvor::PacketSession& session) {
            return session.headersDat()
                && session.headersDat()->sectionCount() == static_cast<std::size_t>(messageCount);
        });
    if (times.open < 0) {
        std::fprintf(stderr, "the packet with HEADERS.DAT did not open whole\n");
        return false;
    }
    std::printf("open with HEADERS.DAT (median of %d): %.1f ms\ncat of both (median of %d): %.1f ms\n"
                "ratio: %.2f (goal: at most 1.3)\npeak memory of the model: %.1f MB (goal: under 64)\n",
                runs, times.open * 1e3, runs, times.cat * 1e3, times.open / times.cat, double(times.model) / 1024);
    const bool met = times.open / times.cat <= 1.3 && times.model < 64 * 1024;
    bench::printTableRow({"open 500,000 messages with HEADERS.DAT", formatted("%.0f ms", times.open * 1e3),
                          "cat of both files", formatted("%.0f ms", times.cat * 1e3),
                          formatted("%.2fx", times.open / times.cat), double(times.model) / 1024, "<= 1.3x, < 64 MB",
                          met});
    return met;
}

// Goal: a packet without index files opens within 1.1 times reading its
// MESSAGES.DAT once with cat, in under 10 MB of model memory.
bool benchPlain(const std::string& root, int runs, long long messageCount)
{
    const std::string work = platform::joinPath(root, "Work");
    std::filesystem::create_directories(work);
    qwkgen::BulkOptions options;
    options.messages = messageCount;
    options.conferences = 20;
    options.indexes = false;
    if (!writeInChild(work, options)) {
        std::fprintf(stderr, "the packet could not be written\n");
        return false;
    }
    writeSaveInfo(work, root + "/BULK.QWK");
    const std::string messages = platform::findFileNoCase(work, "MESSAGES.DAT").value_or("");
    std::printf("MESSAGES.DAT: %.1f MB, %lld messages, 20 conferences, no index files\n",
                double(platform::fileSize(messages).value_or(0)) / 1e6, messageCount);

    const OpenTimes times = timeOpening(
        settingsFor(root, work), {messages}, runs, [&work] { removeIndexes(work); },
        [](const falvor::PacketSession&) { return true; });
    if (times.open < 0) {
        std::fprintf(stderr, "the packet did not open\n");
        return false;
    }
    const double ratio = times.open / times.cat;
    const double model = double(times.model) / 1024;
    const bool met = ratio <= 1.1 && model < 10;
    std::printf("open (median of %d): %.1f ms\ncat  (median of %d): %.1f ms\nratio: %.2f (goal: at most 1.1)\n"
                "peak memory of the model: %.1f MB (goal: under 10)\n",
                runs, times.open * 1e3, runs, times.cat * 1e3, ratio, model);
    bench::printTableRow({"open " + std::to_string(messageCount) + " messages", formatted("%.0f ms", times.open * 1e3),
                          "cat MESSAGES.DAT", formatted("%.0f ms", times.cat * 1e3), formatted("%.2fx", ratio), model,
                          "<= 1.1x, < 10 MB", met});
    return met;
}

// Answers the packet to open with one path.
class PacketChoosingUi : public QuietUi {
public:
    explicit PacketChoosingUi(std::string packet) : packet_{std::move(packet)} {}
    std::optional<std::string> choosePacket(const std::string&) override { return packet_; }

private:
    std::string packet_;
};

bool run(const std::vector<std::string>& words)
{
    return falvor::runAndWait(words, falvor::ProgramSearch::fromEnvironment()).succeeded();
}

// Goal: the packet of `messageCount` messages, zipped (zip -6) with its
// index files as boards send it, unpacks with UnZip.Exe and opens within
// 1.1 times libdeflate-gunzip unpacking the same files gzipped (gzip -6)
// plus cat reading them.
bool benchPacked(const std::string& root, int runs, long long messageCount)
{
    const std::string source = platform::joinPath(root, "PackedSource");
    const std::string work = platform::joinPath(root, "PackedWork");
    const std::string peer = platform::joinPath(root, "Peer");
    const std::string packet = platform::joinPath(root, "PACKED.QWK");
    const std::string gzipped = platform::joinPath(peer, "packed.gz");
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(peer);
    qwkgen::BulkOptions options;
    options.messages = messageCount;
    options.conferences = 20;
    options.indexes = true;
    std::vector<std::string> files;
    if (writeInChild(source, options)) {
        for (const std::string& name : platform::findFiles(source, "*"))
            files.push_back(platform::joinPath(source, name));
    }
    std::vector<std::string> zip{"zip", "-q", "-j", "-6", packet};
    zip.insert(zip.end(), files.begin(), files.end());
    const std::string concatenated = platform::joinPath(peer, "packed");
    std::vector<std::string> cat{"/bin/cat"};
    cat.insert(cat.end(), files.begin(), files.end());
    // No shell: cat's output becomes one file, then gzip makes packed.gz.
    if (files.empty() || !run(zip) || bench::secondsToRun(cat, concatenated) < 0 || !run({"gzip", "-6", concatenated})) {
        std::fprintf(stderr, "the zipped packet could not be written (needs zip and gzip)\n");
        return false;
    }
    std::filesystem::remove_all(source);

    falvor::ArchiverSettings archiver;
    archiver.mode = 0; // UnZip.Exe, found beside this program
    archiver.programDirectory = platform::executableDirectory();
    falvor::SessionSettings settings = settingsFor(root, work);
    settings.archiver = [archiver](falvor::ArchiveDirection direction, std::string_view archive,
                                   std::string_view second) {
        return falvor::runArchiver(archiver, direction, archive, second);
    };

    std::vector<double> ours, theirs;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(work);
        std::filesystem::remove(concatenated);
        const auto start = Clock::now();
        const double gunzip = bench::secondsToRun({"/usr/bin/libdeflate-gunzip", "-k", "-f", gzipped});
        const double catTime = bench::secondsToRun({"/bin/cat", concatenated});
        theirs.push_back(gunzip < 0 || catTime < 0 ? -1 : std::chrono::duration<double>(Clock::now() - start).count());
        PacketChoosingUi ui{packet};
        falvor::PacketSession session{settings, ui};
        const auto opening = Clock::now();
        if (!session.openPacket() || !session.messages()) {
            std::fprintf(stderr, "the zipped packet did not open\n");
            return false;
        }
        ours.push_back(std::chrono::duration<double>(Clock::now() - opening).count());
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const double open = ours[ours.size() / 2];
    const double peerTime = theirs[theirs.size() / 2];
    if (peerTime <= 0) {
        std::fprintf(stderr, "libdeflate-gunzip did not run (Debian package libdeflate-tools)\n");
        return false;
    }
    const double ratio = open / peerTime;
    const bool met = ratio <= 1.1;
    std::printf("unpack and open %.0f MB zipped (median of %d): %.1f ms\n"
                "libdeflate-gunzip and cat of the same data: %.1f ms\nratio: %.2f (goal: at most 1.1)\n",
                double(platform::fileSize(packet).value_or(0)) / 1e6, runs, open * 1e3, peerTime * 1e3, ratio);
    bench::printTableRow({"unpack + open " + std::to_string(messageCount) + " messages",
                          formatted("%.0f ms", open * 1e3), "libdeflate-gunzip + cat",
                          formatted("%.0f ms", peerTime * 1e3), formatted("%.2fx", ratio), -1, "<= 1.1x", met});
    return met;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long long messageCount = argc > 2 ? std::max(1000LL, std::atoll(argv[2])) : 50'000;
    const std::string cases = argc > 3 ? argv[3] : "plain,many,headers,packed";
    const auto wanted = [&cases](const std::string& name) {
        return ("," + cases + ",").find("," + name + ",") != std::string::npos;
    };
    const std::string root = (std::filesystem::temp_directory_path() / "falvor-open-bench").string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(platform::joinPath(root, "program"));

    bool met = true;
    if (wanted("plain"))
        met = benchPlain(root, runs, messageCount) && met;
    if (wanted("many"))
        met = benchManyConferences(root, runs) && met;
    if (wanted("headers"))
        met = benchExtendedHeaders(root, runs) && met;
    if (wanted("packed"))
        met = benchPacked(root, runs, messageCount) && met;
    std::filesystem::remove_all(root);
    return met ? 0 : 1;
}
