// Checks a long text against the shipped dictionary ORVDICT and reports
// the time per word, the slowest rejected word (its suggestions included),
// what the speller keeps in memory, and, for the same words in the same
// run, the whole `hunspell -d en_US -l` process beside our load and check.
// Not a test: run it with `make bench-speller`.
//
// speller_bench <ORVDICT> [words]

#include "bench/support/bench_table.h"
#include "falvor/speller/speller.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Stems of the dictionary spread over all of it, every third one with two
// letters swapped so that it is mostly rejected and gets suggestions.
std::vector<std::string> sampleWords(const std::string& dictionary, std::size_t count)
{
    std::vector<std::string> stems;
    std::size_t start = 0;
    for (std::size_t end; (end = dictionary.find("\r\n", start)) != std::string::npos; start = end + 2)
        stems.push_back(dictionary.substr(start, std::min(dictionary.find('/', start), end) - start));
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count && !stems.empty(); ++i) {
        std::string word = stems[(i * 7919) % stems.size()];
        if (i % 3 == 0 && word.size() > 3)
            std::swap(word[1], word[2]);
        words.push_back(std::move(word));
    }
    return words;
}

// The whole hunspell process checking the words of `wordsPath`, or
// nothing when hunspell or its en_US dictionary is missing.
std::optional<double> hunspellSeconds(const std::string& wordsPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, wordsPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("hunspell"), const_cast<char*>("-d"), const_cast<char*>("en_US"),
                    const_cast<char*>("-l"), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "hunspell", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return secondsSince(start);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: speller_bench <ORVDICT> [words]\n");
        return 2;
    }
    const std::size_t count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50'000;
    const std::optional<std::string> text = platform::readFileBytes(argv[1]);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> words = sampleWords(*text, count);

    const std::string program = (std::filesystem::temp_directory_path() / "falvor-speller-bench").string();
    std::filesystem::remove_all(program);
    std::filesystem::create_directories(program);
    const std::string dictionary = platform::joinPath(program, "ORVDICT");
    platform::copyFile(argv[1], dictionary);

    auto start = Clock::now();
    const std::optional<std::string> whole = platform::readFileBytes(dictionary);
    const double readWhole = secondsSince(start);

    start = Clock::now();
    std::optional<falvor::Speller> speller = falvor::Speller::load(dictionary);
    const double firstLoad = secondsSince(start);
    if (!speller) {
        std::fprintf(stderr, "the dictionary did not load\n");
        return 1;
    }
    speller.reset();
    start = Clock::now();
    speller = falvor::Speller::load(dictionary);
    const double load = secondsSince(start);

    std::size_t rejected = 0;
    std::vector<std::string> rejectedWords;
    start = Clock::now();
    for (const std::string& word : words) {
        if (!speller->accepts(word)) {
            ++rejected;
            rejectedWords.push_back(word);
        }
    }
    const double checking = secondsSince(start);
    // Each rejected word again, alone, three times: the fastest of the three
    // is its cost, whatever else the machine ran meanwhile.
    double slowestRejected = 0;
    for (const std::string& word : rejectedWords) {
        double fastest = 1e9;
        for (int time = 0; time < 3; ++time) {
            const auto before = Clock::now();
            speller->accepts(word);
            fastest = std::min(fastest, secondsSince(before));
        }
        slowestRejected = std::max(slowestRejected, fastest);
    }
    std::size_t indexBytes = 0;
    for (const falvor::DictionaryIndexEntry& entry : speller->index().entries())
        indexBytes += sizeof entry + entry.text.size();

    std::string list;
    for (const std::string& word : words)
        list += word + "\n";
    const std::string wordsPath = platform::joinPath(program, "words.txt");
    platform::writeFileAtomically(wordsPath, list).ok(); // hunspell then finds no file and is left out
    const std::optional<double> hunspell = hunspellSeconds(wordsPath);

    std::size_t lines = 0;
    for (const char c : whole.value_or(""))
        lines += c == '\n' ? 1 : 0;
    std::printf("ORVDICT: %zu lines, %.0f KB; index: %zu entries\n", lines, double(whole->size()) / 1e3,
                speller->index().size());
    std::printf("read the whole dictionary once:  %8.2f ms\n", readWhole * 1e3);
    std::printf("first load (builds the index):   %8.2f ms\n", firstLoad * 1e3);
    std::printf("later load (reads the index):    %8.2f ms\n", load * 1e3);
    std::printf("%zu words, %zu rejected:      %8.2f ms, %.2f us a word\n", words.size(), rejected,
                checking * 1e3, checking * 1e6 / double(words.size()));
    std::printf("slowest rejected word, suggestions included (fastest of 3 tries): %.3f ms (goal < 1 ms)\n",
                slowestRejected * 1e3);
    std::printf("in memory: the dictionary %.0f KB, the stems' table %.0f KB, the index %.0f KB\n",
                double(whole->size()) / 1e3, double(speller->stemsMemoryBytes()) / 1e3, double(indexBytes) / 1e3);
    const double ours = load + checking;
    const double memory = double(whole->size() + speller->stemsMemoryBytes() + indexBytes) / (1024 * 1024);
    bench::TableRow row;
    row.path = "spell check " + std::to_string(words.size()) + " words, load included";
    row.ours = bench::formatted("%.0f ms", ours * 1e3);
    row.peakMegabytes = memory;
    row.goal = "<= 0.5x, suggestions < 1 ms";
    if (hunspell) {
        std::printf("hunspell -d en_US -l, whole process: %8.2f ms; our load + check %8.2f ms: %.2fx (goal <= 0.5x)\n",
                    *hunspell * 1e3, ours * 1e3, ours / *hunspell);
        row.peer = "hunspell -d en_US -l";
        row.peerFigure = bench::formatted("%.0f ms", *hunspell * 1e3);
        row.ratio = bench::formatted("%.2fx", ours / *hunspell);
        row.met = ours / *hunspell <= 0.5 && slowestRejected < 1e-3;
    } else {
        std::printf("hunspell with en_US is not installed (Debian hunspell, hunspell-en-us): no peer figure\n");
    }
    bench::printTableRow(row);
    std::filesystem::remove_all(program);
    return 0;
}
