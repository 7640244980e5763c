#include "falvor/speller/dictionary_file.h"

#include <sys/stat.h>

#include <array>

namespace falvor {
namespace {

constexpr std::size_t kChunk = 4096;

} // namespace

std::optional<DictionaryFile> DictionaryFile::open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    struct stat info;
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return std::nullopt;
    }
    return DictionaryFile{file, static_cast<std::uint64_t>(info.st_size)};
}

bool DictionaryFile::readLines(std::uint64_t from, std::uint64_t lastStart, const LineVisitor& visit) const
{
    if (from >= size_)
        return true;
    if (std::fseek(file_.get(), static_cast<long>(from), SEEK_SET) != 0)
        return false;

    std::array<char, kChunk> chunk;
    std::string line;
    std::uint64_t position = from;
    std::uint64_t lineStart = from;
    const auto finishLine = [&]() {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxDictionaryLine)
            line.resize(kMaxDictionaryLine);
        const bool goOn = visit(line, static_cast<std::uint32_t>(lineStart));
        line.clear();
        return goOn;
    };

    while (lineStart <= lastStart) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file_.get());
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            ++position;
            if (chunk[i] == '\n') {
                if (!finishLine())
                    return true;
                lineStart = position;
                if (lineStart > lastStart)
                    return true;
            } else if (line.size() <= kMaxDictionaryLine) {
                // One byte over the limit keeps room for the CR of a line
                // exactly at the limit.
                line += chunk[i];
            }
        }
    }
    if (std::ferror(file_.get()))
        return false;
    if (position > lineStart && lineStart <= lastStart)
        finishLine();
    return true;
}

} // namespace falvor
