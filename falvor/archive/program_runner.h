#pragma once

// Starting an outside program and waiting for its end while the caller's
// event loop keeps running. Programs are started directly (no shell), each
// argument exactly as given.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// Where bare program names are looked for: the directory of the running
// executable first (the helper programs are installed there; names match
// there without regard to case), then each directory of `path` (exact
// names only).
struct ProgramSearch {
    std::string executableDirectory;
    std::string path; // colon-separated, like $PATH

    // platform::executableDirectory() and $PATH.
    static ProgramSearch fromEnvironment();
};

// The file to start for `program`. A name with a "/" is a path and is not
// searched: used as given, else the file of that name in the same directory
// without regard to case. Only executable regular files count.
std::optional<std::string> findProgram(std::string_view program, const ProgramSearch& search);

struct RunResult {
    enum class State { NotStarted, Exited, Signalled };

    State state = State::NotStarted;
    int exitStatus = -1;  // when Exited; -1 when the status got lost
    int signalNumber = 0; // when Signalled
    std::string program;  // the file started, or the name that could not be
    std::string error;    // one line: why it did not start, or that its status got lost
    // The last lines the program wrote to its standard error (at most
    // errorOutputLimit bytes, cut at a line start), for telling the user
    // why an archiver failed.
    std::string errorOutput;

    bool started() const { return state != State::NotStarted; }
    bool succeeded() const { return state == State::Exited && exitStatus == 0; }
};

// Called again and again while the program runs (about every
// `waitHookInterval`), so the user interface can handle its events. Without
// a hook the caller simply blocks until the program ends.
using WaitHook = std::function<void()>;
inline constexpr std::chrono::milliseconds waitHookInterval{25};
inline constexpr std::size_t errorOutputLimit = 2048;

// Starts words[0] (found through `search`) with words[1..] as its
// arguments and waits for its end. Its standard input is /dev/null, since
// nobody could answer a question it asks; its output goes where ours goes.
// Its standard error goes to an unnamed temporary file (so a chatty
// program can never block on a full pipe); the last lines are kept in the
// result and copied to our standard error.
RunResult runAndWait(const std::vector<std::string>& words, const ProgramSearch& search,
                     const WaitHook& waitHook = {});

} // namespace falvor
