// Shrink <archive> <file>: adds the file to the ZIP archive under its plain
// file name (creating the archive, or replacing a member of that name).
// Exit status 0 when it worked, 1 when it did not, 2 for bad usage.

#include "tools/shrink/zip_update.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::puts("Usage: Shrink <archive> <file>\n"
                  "Adds the file to the ZIP archive under its plain file name, creating the\n"
                  "archive or replacing a member of the same name. The old archive stays as it\n"
                  "was when anything fails. Exit status: 0 done, 1 failed, 2 bad usage.");
        return 0;
    }
    if (argc != 3) {
        std::fputs("Usage: Shrink <archive> <file>\n", stderr);
        return 2;
    }
    const std::string error = shrink_tool::addToArchive(argv[1], argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "Shrink: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
