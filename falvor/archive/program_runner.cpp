#include "falvor/archive/program_runner.h"

#include "platform/base/fd_io.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace falvor {
namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// `name` in `directory`: the exact name first, then any spelling of it.
std::optional<std::string> findInDirectory(const std::string& directory, std::string_view name, bool anyCase)
{
    if (directory.empty() || name.empty())
        return std::nullopt;
    if (std::string exact = platform::joinPath(directory, name); isExecutableFile(exact))
        return exact;
    if (!anyCase)
        return std::nullopt;
    std::error_code error;
    for (std::filesystem::directory_iterator it{directory, error}, end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (platform::equalsNoCase(entry, name) && isExecutableFile(it->path().string()))
            return it->path().string();
    }
    return std::nullopt;
}

RunResult notStarted(std::string program, std::string why)
{
    RunResult result;
    result.program = std::move(program);
    result.error = std::move(why);
    return result;
}

RunResult fromWaitStatus(std::string program, std::optional<int> status)
{
    RunResult result;
    result.program = std::move(program);
    if (!status) {
        result.state = RunResult::State::Exited;
        result.error = "the end status of " + result.program + " is unknown";
    } else if (WIFSIGNALED(*status)) {
        result.state = RunResult::State::Signalled;
        result.signalNumber = WTERMSIG(*status);
    } else {
        result.state = RunResult::State::Exited;
        result.exitStatus = WEXITSTATUS(*status);
    }
    return result;
}

// The child's status once it has ended (nothing when someone else reaped
// it); keeps calling the hook meanwhile.
std::optional<int> waitForEnd(pid_t child, const WaitHook& waitHook)
{
    int status = 0;
    for (;;) {
        const pid_t ended = platform::retryOnInterrupt([&] { return ::waitpid(child, &status, waitHook ? WNOHANG : 0); });
        if (ended == child)
            return status;
        if (ended < 0)
            return std::nullopt;
        if (ended == 0) {
            waitHook();
            std::this_thread::sleep_for(waitHookInterval);
        }
    }
}

// An unnamed file for the child's standard error: gone with its last
// descriptor, whatever happens.
class ErrorCapture {
public:
    ErrorCapture()
    {
        const char* directory = std::getenv("TMPDIR");
        const std::string tmp = directory && *directory ? directory : "/tmp";
        fd_ = ::open(tmp.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            std::string name = platform::joinPath(tmp, "falvor-stderr-XXXXXX");
            fd_ = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd_ >= 0)
                ::unlink(name.c_str());
        }
    }
    ~ErrorCapture()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    int fd() const { return fd_; }

    // The last lines written, at most errorOutputLimit bytes.
    std::string tail() const
    {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_size <= 0)
            return {};
        const auto size = static_cast<std::uint64_t>(info.st_size);
        const std::uint64_t from = size > errorOutputLimit ? size - errorOutputLimit : 0;
        std::string bytes(static_cast<std::size_t>(size - from), '\0');
        const ssize_t got = ::pread(fd_, bytes.data(), bytes.size(), static_cast<off_t>(from));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        if (from > 0) {
            // Start at a whole line when the cut fell inside one.
            if (const auto lineEnd = bytes.find('\n'); lineEnd != std::string::npos && lineEnd + 1 < bytes.size())
                bytes.erase(0, lineEnd + 1);
        }
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
            bytes.pop_back();
        return bytes;
    }

private:
    int fd_ = -1;
};

class SpawnSetup {
public:
    explicit SpawnSetup(int errorFd)
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (errorFd >= 0)
            posix_spawn_file_actions_adddup2(&actions_, errorFd, STDERR_FILENO);
        posix_spawnattr_init(&attributes_);
        // The child starts with no blocked signals and SIGPIPE at its
        // default, whatever the user interface has set up for itself.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

} // namespace

ProgramSearch ProgramSearch::fromEnvironment()
{
    const char* path = std::getenv("PATH");
    return {platform::executableDirectory(), path ? std::string{path} : std::string{}};
}

std::optional<std::string> findProgram(std::string_view program, const ProgramSearch& search)
{
    if (program.empty())
        return std::nullopt;
    if (program.find('/') != std::string_view::npos) {
        const std::string given{program};
        if (isExecutableFile(given))
            return given;
        const auto slash = program.rfind('/');
        const std::string directory = slash == 0 ? std::string{"/"} : given.substr(0, slash);
        return findInDirectory(directory, program.substr(slash + 1), true);
    }
    if (auto found = findInDirectory(search.executableDirectory, program, true))
        return found;
    std::string_view rest = search.path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view directory = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty entry would mean the current directory; it is never searched.
        if (auto found = findInDirectory(std::string{directory}, program, false))
            return found;
    }
    return std::nullopt;
}

RunResult runAndWait(const std::vector<std::string>& words, const ProgramSearch& search, const WaitHook& waitHook)
{
    if (words.empty())
        return notStarted({}, "the command is empty");
    const std::optional<std::string> program = findProgram(words.front(), search);
    if (!program)
        return notStarted(words.front(), "program not found: " + words.front());

    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    const ErrorCapture errors;
    const SpawnSetup setup{errors.fd()};
    pid_t child = 0;
    if (const int error = posix_spawn(&child, program->c_str(), setup.actions(), setup.attributes(), argv.data(), environ))
        return notStarted(*program, "cannot start " + *program + ": " + std::strerror(error));
    RunResult result = fromWaitStatus(*program, waitForEnd(child, waitHook));
    result.errorOutput = errors.tail();
    if (!result.errorOutput.empty())
        std::fprintf(stderr, "%s\n", result.errorOutput.c_str());
    return result;
}

} // namespace falvor
