// libFuzzer entry: any bytes as an archive, extracted into a scratch folder.

#include "pakexp/pakexp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string scratch = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pakexp-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    const std::string archive = scratch + "/input.zip";
    const std::string out = scratch + "/out";
    if (FILE* file = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    ZIP_DECOMPRESS(archive.c_str(), out.c_str(), "*.*", ZO_KEEPPATHS, 0);
    return 0;
}
