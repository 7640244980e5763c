// Times opening a large unpacked packet (indexes rebuilt, conference table
// built) against reading its MESSAGES.DAT once with cat, and reports the
// memory the model took. Not a test: run it with `make bench-open`.

#include "falvor/session/packet_session.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "tools/qwkgen/bulk_packet.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class QuietUi : public falvor::SessionUi {
public:
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    void showMessage(std::string_view caption, std::string_view text, falvor::MessageIcon) override
    {
        std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
    }
    std::optional<std::string> choosePacket(const std::string&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void setTitle(std::string_view) override {}
    void setSaveRepliesEnabled(bool) override {}
    void setUserName(std::string_view) override {}
    void showConferenceList() override {}
    void openPersonalReader() override {}
    void enterConferenceListState() override {}
    void refreshConferenceList() override {}
    bool closePacketWindows(bool) override { return true; }
    void enterNoPacketState() override {}
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double secondsToCat(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "/bin/cat";
    std::vector<char*> argv{program.data(), const_cast<char*>(path.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void removeIndexes(const std::string& work)
{
    for (const std::string& name : platform::findFiles(work, "*.NDX"))
        platform::removeFile(platform::joinPath(work, name));
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string root = (std::filesystem::temp_directory_path() / "falvor-open-bench").string();
    std::filesystem::remove_all(root);
    const std::string work = platform::joinPath(root, "Work");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(platform::joinPath(root, "program"));

    // Written by a child process, so the generator's memory does not count
    // as the model's.
    if (const pid_t child = fork(); child == 0) {
        qwkgen::BulkOptions options;
        options.messages = 50'000;
        options.conferences = 20;
        options.indexes = false;
        const auto written = qwkgen::writeBulkPacket(work, options);
        if (!written.ok())
            std::fprintf(stderr, "%s\n", written.message().c_str());
        _exit(written.ok() ? 0 : 1);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    std::FILE* saveInfo = std::fopen(platform::joinPath(work, "SaveInfo.ORV").c_str(), "w");
    std::fprintf(saveInfo, "%s/BULK.QWK\r\n", root.c_str());
    std::fclose(saveInfo);
    const std::string messages = platform::findFileNoCase(work, "MESSAGES.DAT").value_or("");
    std::printf("MESSAGES.DAT: %.1f MB, 50000 messages, 20 conferences, no index files\n",
                double(platform::fileSize(messages).value_or(0)) / 1e6);

    falvor::SessionSettings settings;
    settings.workDirectory = work;
    settings.packetDirectory = root;
    settings.replyDirectory = root;
    settings.programDirectory = platform::joinPath(root, "program");
    settings.archiver = [](falvor::ArchiveDirection, std::string_view, std::string_view) { return falvor::RunResult{}; };

    const long baseline = peakKilobytes();
    std::vector<double> openTimes, catTimes;
    for (int run = 0; run < runs; ++run) {
        removeIndexes(work);
        catTimes.push_back(secondsToCat(messages));
        QuietUi ui;
        falvor::PacketSession session{settings, ui};
        const auto start = Clock::now();
        if (!session.openPacket()) {
            std::fprintf(stderr, "the packet did not open\n");
            return 1;
        }
        openTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(openTimes.begin(), openTimes.end());
    std::sort(catTimes.begin(), catTimes.end());
    const double open = openTimes[openTimes.size() / 2];
    const double cat = catTimes[catTimes.size() / 2];
    const long model = peakKilobytes() - baseline;
    std::printf("open (median of %d): %.1f ms\ncat  (median of %d): %.1f ms\nratio: %.2f (goal: under 3)\n",
                runs, open * 1e3, runs, cat * 1e3, open / cat);
    std::printf("peak memory of the model: %.1f MB (goal: under 30)\n", double(model) / 1024);
    std::filesystem::remove_all(root);
    return open / cat < 3 && model < 30 * 1024 ? 0 : 1;
}
