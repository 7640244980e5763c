#include "pakexp/extract.h"

#include "pakexp/dos_time.h"
#include "pakexp/entry_input.h"
#include "pakexp/explode.h"
#include "pakexp/inflate.h"
#include "pakexp/output_path.h"
#include "pakexp/output_sink.h"
#include "pakexp/pakexp.h"
#include "pakexp/unshrink.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace pakexp {
namespace {

enum Method : std::uint16_t { Stored = 0, Shrunk = 1, Imploded = 6, Deflated = 8 };

bool isSupported(std::uint16_t method)
{
    return method == Stored || method == Shrunk || method == Imploded || method == Deflated;
}

Decoded copyStored(EntryInput& input, OutputSink& output, std::uint64_t size)
{
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;
    std::uint64_t copied = 0;
    while (input.fill(pos, end)) {
        if (!output.write(pos, static_cast<std::size_t>(end - pos)))
            return Decoded::WriteFailed;
        copied += static_cast<std::uint64_t>(end - pos);
        pos = end;
    }
    return copied == size && !input.readFailed() ? Decoded::Complete : Decoded::Damaged;
}

class Extractor {
public:
    Extractor(Archive& archive, const Destination& destination, Progress& progress, int archiveFd,
              std::uint8_t* work, std::uint8_t* input, std::uint8_t* output)
        : archive_{archive}
        , destination_{destination}
        , progress_{progress}
        , archiveFd_{archiveFd}
        , work_{work}
        , input_{input}
        , output_{output}
    {
    }

    std::uint16_t extract(Entry& entry);

private:
    Decoded decode(const Entry& entry, int outputFd);

    Archive& archive_;
    const Destination& destination_;
    Progress& progress_;
    int archiveFd_;
    std::uint8_t* work_;
    std::uint8_t* input_;
    std::uint8_t* output_;
};

Decoded Extractor::decode(const Entry& entry, int outputFd)
{
    const bool stored = entry.method == Stored;
    OutputSink sink{outputFd, entry.uncompressedSize, progress_, !stored};
    EntryInput input{archiveFd_, entry.dataOffset, entry.compressedSize, input_, ChunkLimit};
    Decoded result = Decoded::Damaged;
    switch (entry.method) {
    case Stored:
        result = copyStored(input, sink, entry.compressedSize);
        progress_.addWritten(entry.uncompressedSize);
        progress_.report(100);
        break;
    case Shrunk:
        result = unshrink(input, sink, entry.uncompressedSize, work_, output_, ChunkLimit);
        break;
    case Imploded:
        result = explode(input, sink, entry.uncompressedSize, entry.flags, output_);
        break;
    case Deflated:
        result = inflate(input, sink);
        break;
    }
    // A stream that gave more than the entry's stated size, or less, is as
    // damaged as one whose CRC-32 differs.
    if (sink.overflowed()
        || (result == Decoded::Complete && (sink.crc() != entry.crc || sink.written() != entry.uncompressedSize)))
        result = Decoded::Damaged;
    return result;
}

std::uint16_t Extractor::extract(Entry& entry)
{
    const char* name = archive_.name(entry);
    progress_.file(name);
    progress_.report(0);
    if (!isSupported(entry.method))
        return ZR_EXTRACT;

    OutputFile output = createOutputFile(destination_.directory, outputLevels(name, destination_.keepPaths),
                                         destination_.keepPaths);
    if (!output.valid())
        return ZR_EXTRACT;
    const Decoded result = decode(entry, output.file.get());
    setDosTime(output.file.get(), entry.dosDate, entry.dosTime);
    const bool closed = output.file.close();

    // A file that did not come out whole is not left behind as if it had.
    if (result != Decoded::Complete || !closed)
        output.remove();
    if (result == Decoded::WriteFailed || result == Decoded::NoMemory || !closed)
        return ZR_EXTRACT;
    if (result == Decoded::Damaged) {
        entry.crcError = true;
        return ZR_CRC;
    }
    return ZR_OK;
}

} // namespace

std::uint16_t extractSelected(Archive& archive, const Destination& destination,
                              platform::WindowHandle notify, std::uint8_t* work,
                              std::uint8_t* input, std::uint8_t* output)
{
    std::uint64_t total = 0;
    for (const Entry& entry : archive.entries)
        if (entry.selected)
            total += entry.uncompressedSize;
    Progress progress{notify, total};
    progress.archive(archive.reportedPath.c_str());
    progress.start();

    const platform::FileDescriptor archiveFile{::open(archive.path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!archiveFile.valid())
        return ZR_REOPEN;
    if (destination.keepPaths && !destination.directory.empty())
        createDirectoryPath(destination.directory);

    Extractor extractor{archive, destination, progress, archiveFile.get(), work, input, output};
    std::uint16_t result = ZR_OK;
    for (Entry& entry : archive.entries) {
        const std::string_view name = archive.name(entry);
        if (!entry.selected || (!name.empty() && name.back() == '\\'))
            continue;
        result = extractor.extract(entry);
        if (result != ZR_OK)
            break;
    }
    progress.done();
    return result;
}

} // namespace pakexp
