// The three folder files of any bytes, then the folder work a script of
// the input asks for. A damaged store refuses every change and keeps its
// files byte for byte; a store that opened stays one that opens after the
// program's own writes.

#include "falvor/lists/folder_store.h"
#include "tests/fuzz/support/fuzz_input.h"

#include <filesystem>

namespace {

enum Part { Dat, Ndx, Msg, Operations, PartCount };

// Every change rewrites and syncs the store's files: a long script only
// repeats what a short one reaches, at seconds an input.
constexpr int maxOperations = 24;

std::string fileBytes(const std::string& path)
{
    return std::filesystem::exists(path) ? fuzz_support::readFile(path) : std::string{};
}

falvor::FolderMessage smallMessage(std::uint8_t seed)
{
    falvor::MessageHeader header;
    header.setTo("ALL");
    header.setSubject(std::string(1 + seed % 25, 'S'));
    header.setBlockCount(2);
    return falvor::folderMessage(header, std::string(falvor::blockSize, static_cast<char>('a' + seed % 26)));
}

void runOperations(falvor::FolderStore& store, fuzz_support::Script& script)
{
    for (int i = 0; i < maxOperations && !script.done(); ++i) {
        std::vector<falvor::Folder> folders;
        if (!store.folders(folders).ok())
            return;
        const std::uint8_t choice = script.next();
        const std::uint8_t pick = script.next();
        falvor::Folder added;
        std::vector<falvor::FolderEntry> entries;
        switch (choice % 5) {
        case 0:
            store.addFolder(std::string(pick % 130, 'F'), added).ok(); // too long a name is refused
            break;
        case 1:
            if (!folders.empty())
                store.deleteFolder(folders[pick % folders.size()].record).ok(); // checked by reopening
            break;
        case 2:
            if (!folders.empty())
                store.saveMessage(folders[pick % folders.size()].id, smallMessage(pick)).ok(); // as above
            break;
        default:
            if (folders.empty() || !store.messages(folders[pick % folders.size()].id, entries).ok()
                || entries.empty())
                break;
            const auto& entry = entries[pick % entries.size()];
            if (choice % 5 == 3) {
                falvor::FolderText text;
                if (store.readMessage(entry.firstBlock, text).ok())
                    FUZZ_CHECK(text.text.size() <= falvor::folderTextLimit);
            } else {
                store.deleteMessage(entry.firstBlock).ok(); // as above
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz_support::Scratch::instance();
    scratch.fresh();
    const auto parts = fuzz_support::splitParts(data, size, PartCount);
    falvor::FolderStore store{scratch.path()};
    // An empty part leaves its file missing, which the store creates.
    for (const auto& [path, bytes] : {std::pair{store.datPath(), parts[Dat]}, std::pair{store.ndxPath(), parts[Ndx]},
                                      std::pair{store.msgPath(), parts[Msg]}})
        if (!bytes.empty())
            fuzz_support::writeFile(path, bytes);
    fuzz_support::Script script{parts[Operations]};

    if (!store.open().ok()) {
        falvor::Folder added;
        FUZZ_CHECK(!store.addFolder("NEW", added).ok());
        FUZZ_CHECK(fileBytes(store.datPath()) == parts[Dat]);
        FUZZ_CHECK(fileBytes(store.ndxPath()) == parts[Ndx]);
        FUZZ_CHECK(fileBytes(store.msgPath()) == parts[Msg]);
        return 0;
    }
    runOperations(store, script);
    falvor::FolderStore reopened{scratch.path()};
    FUZZ_CHECK(reopened.open().ok());
    std::vector<falvor::Folder> folders;
    FUZZ_CHECK(reopened.folders(folders).ok());
    return 0;
}
