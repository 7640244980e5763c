// Stands in for an archiver in the driver's tests: appends its arguments
// (each ended by a NUL byte, one run per line) to "<own path>.args", so a
// test can see which copy ran and with which words. FAKE_EXIT, FAKE_SIGNAL
// and FAKE_SLEEP_MS choose how it ends; FAKE_STDERR_LINES makes it write that
// many numbered error lines first ("error 1" ...).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    {
        std::ofstream log{self + ".args", std::ios::binary | std::ios::app};
        for (int i = 1; i < argc; ++i)
            log << argv[i] << '\0';
        log << '\n';
    }
    if (const char* lines = std::getenv("FAKE_STDERR_LINES")) {
        for (int i = 1; i <= std::atoi(lines); ++i)
            std::fprintf(stderr, "error %d\n", i);
    }
    if (const char* sleep = std::getenv("FAKE_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds{std::atoi(sleep)});
    if (const char* signal = std::getenv("FAKE_SIGNAL"))
        std::raise(std::atoi(signal));
    const char* status = std::getenv("FAKE_EXIT");
    return status ? std::atoi(status) : 0;
}
