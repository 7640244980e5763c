#include "falvor/archive/reply_packet.h"

#include <sys/stat.h>

#include <ctime>

namespace falvor {
namespace {

// Modification time with nanoseconds: a packet rebuilt within the same
// second as an old one must still count as new.
std::optional<timespec> modificationTime(const std::string& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

bool notBefore(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

timespec now()
{
    timespec time{};
    // The coarse clock is the one file time stamps come from; the fine one
    // can run ahead of a stamp written just after it.
    clock_gettime(CLOCK_REALTIME_COARSE, &time);
    return time;
}

} // namespace

platform::Status buildReplyPacket(const ArchiverCall& archiver, const std::string& replyPacket,
                                  const std::string& replyFile)
{
    const std::string failure = "The reply packet " + replyPacket + " could not be built";
    const timespec started = now();
    const RunResult result = archiver(ArchiveDirection::Pack, replyPacket, replyFile);
    if (!result.started())
        return platform::Status::failure(failure + ": " + result.error + ".");
    if (!result.succeeded()) {
        const std::string why = result.state == RunResult::State::Signalled
            ? "the archiver was stopped by signal " + std::to_string(result.signalNumber)
            : "the archiver ended with status " + std::to_string(result.exitStatus);
        return platform::Status::failure(failure + ": " + why + ".");
    }
    const auto written = modificationTime(replyPacket);
    if (!written || !notBefore(*written, started))
        return platform::Status::failure(failure + ": the archiver left no new packet.");
    return platform::Status::success();
}

} // namespace falvor
