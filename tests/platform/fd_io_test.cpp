#include "platform/base/fd_io.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using platform::FileDescriptor;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
    Pipe()
    {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        readEnd = FileDescriptor{ends[0]};
        writeEnd = FileDescriptor{ends[1]};
    }
};

// A handler without SA_RESTART, so a blocked read really ends with EINTR.
class InterruptingSignal {
public:
    InterruptingSignal()
    {
        struct sigaction action{};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR1, &action, &previous_);
    }
    ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }

private:
    struct sigaction previous_{};
};

TEST(FdIo, OwnedDescriptorClosesOnceAndMovesItsOwnership)
{
    TempDir dir;
    writeFile(dir.file("a"), "x");
    int raw = -1;
    {
        FileDescriptor file{::open(dir.file("a").c_str(), O_RDONLY)};
        raw = file.get();
        ASSERT_TRUE(file.valid());
        FileDescriptor moved{std::move(file)};
        EXPECT_FALSE(file.valid());
        EXPECT_EQ(moved.get(), raw);
        EXPECT_TRUE(isOpen(raw));
    }
    EXPECT_FALSE(isOpen(raw));

    FileDescriptor closing{::open(dir.file("a").c_str(), O_RDONLY)};
    raw = closing.get();
    EXPECT_TRUE(closing.close());
    EXPECT_FALSE(isOpen(raw));
    EXPECT_FALSE(closing.close()) << "nothing left to close";

    FileDescriptor released{::open(dir.file("a").c_str(), O_RDONLY)};
    raw = released.release();
    EXPECT_FALSE(released.valid());
    EXPECT_TRUE(isOpen(raw));
    ::close(raw);
}

TEST(FdIo, ReadsWholeBuffersAndStopsAtTheEnd)
{
    TempDir dir;
    writeFile(dir.file("a"), "0123456789");
    const FileDescriptor file{::open(dir.file("a").c_str(), O_RDONLY)};
    char buffer[16] = {};
    EXPECT_EQ(platform::readFullyAt(file.get(), 6, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "678");
    EXPECT_EQ(platform::readFully(file.get(), buffer, 4), 4u) << "a positioned read leaves the position alone";
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(platform::readFully(file.get(), buffer, sizeof buffer), 6u);
    EXPECT_EQ(platform::readFully(file.get(), buffer, sizeof buffer), 0u);
    EXPECT_EQ(platform::readFullyAt(file.get(), 100, buffer, 1), 0u);

    errno = 0;
    EXPECT_EQ(platform::readFully(-1, buffer, 1), std::nullopt);
    EXPECT_EQ(errno, EBADF);
}

TEST(FdIo, WritesEverythingOrSaysWhy)
{
    TempDir dir;
    const FileDescriptor file{::open(dir.file("a").c_str(), O_RDWR | O_CREAT, 0644)};
    EXPECT_TRUE(platform::writeFully(file.get(), "hello world", 11));
    EXPECT_TRUE(platform::writeFullyAt(file.get(), 0, "J", 1));
    EXPECT_TRUE(platform::writeFully(file.get(), "!", 1)) << "a positioned write leaves the position alone";
    EXPECT_EQ(readFile(dir.file("a")), "Jello world!");

    const FileDescriptor full{::open("/dev/full", O_WRONLY)};
    if (full.valid()) {
        errno = 0;
        EXPECT_FALSE(platform::writeFully(full.get(), "x", 1));
        EXPECT_EQ(errno, ENOSPC);
    }
    const FileDescriptor readOnly{::open(dir.file("a").c_str(), O_RDONLY)};
    errno = 0;
    EXPECT_FALSE(platform::writeFullyAt(readOnly.get(), 0, "x", 1));
    EXPECT_EQ(errno, EBADF);
}

// Pieces that arrive one by one, and a signal while the read waits, still
// make one whole read.
TEST(FdIo, ReadGathersPiecesAndSurvivesSignals)
{
    const InterruptingSignal signal;
    Pipe pipe;
    const pthread_t reader = ::pthread_self();
    std::thread writer{[&] {
        for (const char* piece : {"abc", "def", "ghij"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::pthread_kill(reader, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(platform::writeFully(pipe.writeEnd.get(), piece, std::char_traits<char>::length(piece)));
        }
        pipe.writeEnd.close();
    }};
    char buffer[32] = {};
    const auto got = platform::readFully(pipe.readEnd.get(), buffer, sizeof buffer);
    writer.join();
    ASSERT_TRUE(got.has_value()) << "an interrupted read is not an error";
    EXPECT_EQ(std::string(buffer, *got), "abcdefghij");
}

TEST(FdIo, RetryOnInterruptRepeatsOnlyInterruptedCalls)
{
    int calls = 0;
    EXPECT_EQ(platform::retryOnInterrupt([&] {
                  errno = ++calls < 3 ? EINTR : 0;
                  return calls < 3 ? -1 : 7;
              }),
              7);
    EXPECT_EQ(calls, 3);

    calls = 0;
    EXPECT_EQ(platform::retryOnInterrupt([&] {
                  ++calls;
                  errno = EIO;
                  return -1;
              }),
              -1);
    EXPECT_EQ(calls, 1);
}

} // namespace
