#include "pakexp/output_sink.h"

#include "pakexp/crc32.h"
#include "platform/base/fd_io.h"

namespace pakexp {

OutputSink::OutputSink(int fd, std::uint64_t statedSize, Progress& progress, bool reportPieces)
    : fd_{fd}
    , statedSize_{statedSize}
    , progress_{progress}
    , reportPieces_{reportPieces}
{
}

bool OutputSink::write(const std::uint8_t* data, std::size_t size)
{
    if (failed_)
        return false;
    if (size > statedSize_ - written_) {
        overflowed_ = failed_ = true;
        return false;
    }
    crc_ = crc32Update(crc_, data, size);
    if (!platform::writeFully(fd_, data, size)) {
        failed_ = true;
        return false;
    }
    written_ += size;
    if (reportPieces_) {
        progress_.addWritten(size);
        progress_.report(Progress::percent(written_, statedSize_));
    }
    return true;
}

} // namespace pakexp
