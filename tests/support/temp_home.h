#pragma once

#include <string>

namespace testing_support {

// A fresh temporary directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    // In `parent` instead of the system's temporary folder.
    explicit TempDir(const std::string& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A temporary directory that is FALVOR_HOME while the object lives, so a
// test never touches the user's own settings or packets.
class TempHome : public TempDir {
public:
    TempHome();
    ~TempHome();

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace testing_support
