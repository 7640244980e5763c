#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() : TempDir{std::filesystem::temp_directory_path().string()} {}

TempDir::TempDir(const std::string& parent)
{
    std::string pattern = (std::filesystem::path{parent} / "falvor-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TempHome::TempHome()
{
    if (const char* old = std::getenv("FALVOR_HOME")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("FALVOR_HOME", path().c_str(), 1);
}

TempHome::~TempHome()
{
    if (hadPrevious_)
        setenv("FALVOR_HOME", previous_.c_str(), 1);
    else
        unsetenv("FALVOR_HOME");
}

std::string readFile(const std::string& path)
{
    std::ifstream in{path, std::ios::binary};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out{path, std::ios::binary | std::ios::trunc};
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace testing_support
