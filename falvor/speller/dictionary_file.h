#pragma once

// The dictionary text file, read a stretch of lines at a time: it is never
// loaded whole. Lines end with CR LF (a lone LF also ends one); a line
// longer than 255 characters is cut there and the rest of it skipped.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace falvor {

inline constexpr std::size_t kMaxDictionaryLine = 255;

class DictionaryFile {
public:
    // Nothing when `path` is not a regular file that can be opened.
    static std::optional<DictionaryFile> open(const std::string& path);

    std::uint64_t size() const { return size_; }

    // Answers true to read on, false to stop.
    using LineVisitor = std::function<bool(std::string_view line, std::uint32_t offset)>;

    // Hands over the lines starting at `from` (a line start) whose own start
    // is at most `lastStart`, in file order, until the visitor stops or the
    // file ends. False on a read error.
    bool readLines(std::uint64_t from, std::uint64_t lastStart, const LineVisitor& visit) const;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    DictionaryFile(std::FILE* file, std::uint64_t size) : file_{file}, size_{size} {}

    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
};

} // namespace falvor
