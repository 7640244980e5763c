#include "falvor/packet/binary_file.h"

#include <sys/stat.h>

namespace falvor {

std::optional<BinaryFile> BinaryFile::openForReading(const std::string& path, Reads reads)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    if (reads == Reads::Exact)
        std::setvbuf(file, nullptr, _IONBF, 0);
    struct stat status{};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return std::nullopt;
    }
    return BinaryFile{file};
}

std::uint64_t BinaryFile::size() const
{
    struct stat status{};
    if (fstat(fileno(file_.get()), &status) != 0)
        return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t BinaryFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    if (buffer.empty())
        return 0;
    if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(buffer.data(), 1, buffer.size(), file_.get());
}

} // namespace falvor
