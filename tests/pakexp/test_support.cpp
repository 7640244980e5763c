#include "tests/pakexp/test_support.h"

#include "pakexp/pakexp.h"
#include "tests/support/temp_home.h"

#include <cstdio>
#include <filesystem>

namespace pakexp_test {

std::map<std::string, std::string> filesBelow(const std::string& directory)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(directory)) {
        if (item.is_regular_file() && !item.is_symlink())
            files[fs::relative(item.path(), directory).string()] = testing_support::readFile(item.path().string());
    }
    return files;
}

Recorder::Recorder()
    : window_{[this](platform::MessageId message, platform::WParam code, platform::LParam lParam) {
        if (message != ZM_NOTIFY)
            return platform::MessageResult{0};
        Notification note{code, 0, {}};
        if (code == ZN_ARCHIVE || code == ZN_FILE)
            note.text = reinterpret_cast<const char*>(lParam);
        else
            note.lParam = static_cast<std::uint32_t>(lParam);
        notes.push_back(note);
        return platform::MessageResult{0};
    }}
{
}

namespace {

std::string run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, got);
    const int rc = pclose(pipe);
    if (status)
        *status = rc;
    return out;
}

} // namespace

// The paths come from the tests' own temporary folders and fixed names.
std::string infoZipExtract(const std::string& archive, const std::string& member)
{
    return run("unzip -p '" + archive + "' '" + member + "' 2>/dev/null");
}

bool infoZipTestPasses(const std::string& archive)
{
    int status = -1;
    run("unzip -tqq '" + archive + "' >/dev/null 2>&1", &status);
    return status == 0;
}

std::string legacyArchiveFolder()
{
    return FALVOR_SOURCE_DIR "/tests/pakexp/data";
}

} // namespace pakexp_test
