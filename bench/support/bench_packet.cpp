#include "bench/support/bench_packet.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace bench {

void QuietUi::showMessage(std::string_view caption, std::string_view text, falvor::MessageIcon)
{
    std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
}

bool writeInChild(const std::string& work, const qwkgen::BulkOptions& options)
{
    if (const pid_t child = fork(); child == 0) {
        const auto written = qwkgen::writeBulkPacket(work, options);
        if (!written.ok())
            std::fprintf(stderr, "%s\n", written.message().c_str());
        _exit(written.ok() ? 0 : 1);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
}

void writeSaveInfo(const std::string& work, const std::string& packet)
{
    std::FILE* saveInfo = std::fopen(platform::joinPath(work, "SaveInfo.ORV").c_str(), "w");
    if (saveInfo == nullptr)
        return;
    std::fprintf(saveInfo, "%s\r\n", packet.c_str());
    std::fclose(saveInfo);
}

bool writeUnpackedPacket(const std::string& root, const qwkgen::BulkOptions& options)
{
    std::filesystem::remove_all(root);
    const std::string work = platform::joinPath(root, "Work");
    std::filesystem::create_directories(work);
    if (!writeInChild(work, options))
        return false;
    writeSaveInfo(work, root + "/BULK.QWK");
    return true;
}

falvor::SessionSettings settingsFor(const std::string& root, const std::string& work)
{
    falvor::SessionSettings settings;
    settings.workDirectory = work;
    settings.packetDirectory = root;
    settings.replyDirectory = root;
    settings.programDirectory = platform::joinPath(root, "program");
    settings.importReplies = false;
    std::filesystem::create_directories(settings.programDirectory);
    return settings;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double secondsToRun(const std::vector<std::string>& words, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
