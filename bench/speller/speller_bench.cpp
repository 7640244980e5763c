// Checks a long text against the shipped dictionary ORVDICT and reports
// the time per word, the time to read the whole dictionary once for
// comparison, and the size of the index the speller keeps in memory (one
// entry per 50 lines; the dictionary itself is never loaded whole). Not a test: run it with `make bench-speller`.
//
// speller_bench <ORVDICT> [words]

#include "falvor/speller/speller.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"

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
    start = Clock::now();
    for (const std::string& word : words)
        rejected += speller->accepts(word) ? 0 : 1;
    const double checking = secondsSince(start);
    std::size_t indexBytes = 0;
    for (const falvor::DictionaryIndexEntry& entry : speller->index().entries())
        indexBytes += sizeof entry + entry.text.size();

    std::size_t lines = 0;
    for (const char c : whole.value_or(""))
        lines += c == '\n' ? 1 : 0;
    std::printf("ORVDICT: %zu lines, %.0f KB; index: %zu entries\n", lines, double(whole->size()) / 1e3,
                speller->index().size());
    std::printf("read the whole dictionary once:  %8.2f ms\n", readWhole * 1e3);
    std::printf("first load (builds the index):   %8.2f ms\n", firstLoad * 1e3);
    std::printf("later load (reads the index):    %8.2f ms\n", load * 1e3);
    std::printf("%zu words, %zu rejected:      %8.2f ms, %.1f us a word\n", words.size(), rejected,
                checking * 1e3, checking * 1e6 / double(words.size()));
    std::printf("the index in memory: %.0f KB (the dictionary is %.0f KB)\n", double(indexBytes) / 1e3,
                double(whole->size()) / 1e3);
    std::filesystem::remove_all(program);
    return 0;
}
