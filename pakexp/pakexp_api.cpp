#include "pakexp/pakexp.h"

#include "pakexp/archive.h"
#include "pakexp/extract.h"
#include "pakexp/file_selection.h"

#include <memory>
#include <new>

namespace {

using Buffer = std::unique_ptr<std::uint8_t[]>;

Buffer allocate() { return Buffer{new (std::nothrow) std::uint8_t[pakexp::BufferSize]}; }

} // namespace

extern "C" uint16_t ZIP_DECOMPRESS(const char* ArchivePath, const char* DestDir, const char* FileSpec,
                                   uint16_t Options, uint32_t NotifyWnd)
{
    using namespace pakexp;
    const Buffer work = allocate();
    if (!work)
        return ZR_NOMEM_WORK;
    const Buffer names = allocate();
    if (!names)
        return ZR_NOMEM_NAMES;
    const Buffer input = allocate();
    if (!input)
        return ZR_NOMEM_INPUT;
    const Buffer output = allocate();
    if (!output)
        return ZR_NOMEM_OUTPUT;

    bool extracting = false;
    try {
        Destination destination;
        destination.directory = DestDir ? DestDir : "";
        if (!destination.directory.empty() && destination.directory.back() != '/')
            destination.directory += '/';
        destination.keepPaths = Options & ZO_KEEPPATHS;

        Archive archive;
        if (!ArchivePath
            || !readArchive(ArchivePath, reinterpret_cast<char*>(names.get()), BufferSize, archive))
            return ZR_ARCHIVE;
        if (!selectEntries(archive, FileSpec ? FileSpec : "*.*"))
            return ZR_NOMATCH;
        extracting = true;
        return extractSelected(archive, destination, platform::fromRaw(NotifyWnd), work.get(),
                               input.get(), output.get());
    } catch (const std::bad_alloc&) {
        return extracting ? ZR_EXTRACT : ZR_ARCHIVE;
    }
}

extern "C" int WEP(int)
{
    return 1;
}
