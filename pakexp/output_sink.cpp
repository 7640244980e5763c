#include "pakexp/output_sink.h"

#include "pakexp/crc32.h"

#include <cerrno>
#include <unistd.h>

namespace pakexp {

OutputSink::OutputSink(int fd, std::uint64_t fileSize, Progress& progress, bool reportPieces)
    : fd_{fd}
    , fileSize_{fileSize}
    , progress_{progress}
    , reportPieces_{reportPieces}
{
}

bool OutputSink::write(const std::uint8_t* data, std::size_t size)
{
    if (failed_)
        return false;
    crc_ = crc32Update(crc_, data, size);
    for (std::size_t done = 0; done < size;) {
        ssize_t put = ::write(fd_, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            failed_ = true;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    written_ += size;
    if (reportPieces_) {
        progress_.addWritten(size);
        progress_.report(Progress::percent(written_, fileSize_));
    }
    return true;
}

} // namespace pakexp
