// dictgen <word list> <dictionary>: writes the spell checker's dictionary
// "ORVDICT" from a plain word list (see dictionary_builder.h).

#include "tools/dictgen/dictionary_builder.h"
#include "platform/base/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dictgen <word list> <dictionary>\n");
        return 2;
    }
    const std::optional<std::string> list = platform::readFileBytes(argv[1]);
    if (!list) {
        std::fprintf(stderr, "dictgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string work = (std::filesystem::temp_directory_path() / "dictgen-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr) {
        std::fprintf(stderr, "dictgen: cannot make a work directory\n");
        return 1;
    }
    std::vector<std::string> lines;
    platform::Status built = dictgen::buildDictionary(dictgen::checkableWords(*list), work, lines);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    if (built)
        built = platform::writeFileAtomically(argv[2], dictgen::dictionaryText(lines));
    if (!built) {
        std::fprintf(stderr, "dictgen: %s\n", built.message().c_str());
        return 1;
    }
    return 0;
}
