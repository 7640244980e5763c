// Writes the benchmark's files: message-like text, structured binary
// records and noise, in the proportions a mail archive might hold.
// Usage: make_corpus <directory> <megabytes unpacked>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> makeVocabulary(std::mt19937& random)
{
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        const int length = 2 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k)
            word += static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    return words;
}

std::string text(std::size_t size, std::mt19937& random, const std::vector<std::string>& words)
{
    std::string out;
    out.reserve(size + 100);
    // A skewed choice of words, as real text has.
    std::geometric_distribution<int> pick{0.004};
    while (out.size() < size) {
        out += "From: " + words[random() % 200] + " " + words[random() % 200] + "\r\nSubj: "
            + words[pick(random) % words.size()] + "\r\n\r\n";
        const int lines = 5 + static_cast<int>(random() % 40);
        for (int l = 0; l < lines; ++l) {
            std::size_t column = 0;
            while (column < 70) {
                const std::string& w = words[pick(random) % words.size()];
                out += w;
                out += ' ';
                column += w.size() + 1;
            }
            out += "\r\n";
        }
    }
    out.resize(size);
    return out;
}

std::string records(std::size_t size, std::mt19937& random)
{
    std::string out;
    out.reserve(size + 64);
    std::uint32_t counter = 0;
    while (out.size() < size) {
        counter += 1 + random() % 3;
        const std::uint32_t fields[4] = {counter, static_cast<std::uint32_t>(random() % 1000),
                                         0x00010000u | (counter & 0xFF), static_cast<std::uint32_t>(random())};
        out.append(reinterpret_cast<const char*>(fields), sizeof fields);
        if (random() % 64 == 0 && out.size() > 4096) // a repeated block now and then
            out.append(out, out.size() - 4096, 1024);
    }
    out.resize(size);
    return out;
}

std::string noise(std::size_t size, std::mt19937& random)
{
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

bool write(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Usage: make_corpus <directory> <megabytes unpacked>\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::size_t total = std::stoul(argv[2]) << 20;
    std::mt19937 random{2024};
    const auto words = makeVocabulary(random);
    std::size_t written = 0;
    for (int n = 0; written < total; ++n) {
        const unsigned kind = n % 10; // 6 text, 3 records, 1 noise
        const std::size_t size = (1 + random() % 8) << 20;
        const std::string name = dir + "/" + (kind < 6 ? "text" : kind < 9 ? "records" : "noise") + std::to_string(n)
            + (kind < 6 ? ".txt" : ".bin");
        const std::string bytes = kind < 6 ? text(size, random, words) : kind < 9 ? records(size, random) : noise(size, random);
        if (!write(name, bytes))
            return 1;
        written += size;
    }
    return 0;
}
