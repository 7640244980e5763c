/*
 * Test support for session tests. ScriptedUi replays queued answers and packet choices and logs
 * every prompt and message for later checks with saw(). writeArchive and readArchive store files
 * as a name line, a size line and the raw bytes. standInArchiver uses that format in place of a
 * real packer. SessionFixture makes the packet, reply and program directories, builds its session
 * from settings() wired to that archiver, and offers helpers to create sample packets and append
 * replies.
 */
#include "tests/session/session_fixture.h"

#include "falvor/packet/message_text.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "tools/qwkgen/sample_packet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace session_testing {

bool ScriptedUi::askDiscardFailedPacket(std::string_view packetPath)
{
    return askYesNo("discard", packetPath);
}

bool ScriptedUi::askYesNo(std::string_view caption, std::string_view text)
{
    // The question is logged before the queue is checked, so saw() still finds a question that had
    // no scripted answer.
    log.push_back("ask " + std::string{caption} + ": " + std::string{text});
    if (answers.empty()) {
        // A missing answer is a non-fatal test failure, and the question is then declined with
        // false.
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedUi::showMessage(std::string_view caption, std::string_view text, falvor::MessageIcon icon)
{
    const char* iconName = icon == falvor::MessageIcon::Stop ? "stop" : "other";
    log.push_back("message " + std::string{caption} + " (" + iconName + "): " + std::string{text});
}

std::optional<std::string> ScriptedUi::choosePacket(const std::string& packetDirectory)
{
    log.push_back("choose packet in " + packetDirectory);
    if (chosenPackets.empty())
        return std::nullopt;
    auto chosen = chosenPackets.front();
    chosenPackets.pop_front();
    return chosen;
}

bool ScriptedUi::saw(std::string_view entry) const
{
    // Matching is by prefix, so saw("ask discard") matches a logged "ask discard: " line followed
    // by any path.
    for (const std::string& line : log)
        if (line.starts_with(entry))
            return true;
    return false;
}

void writeArchive(const std::string& path, const ArchiveEntries& entries)
{
    std::ofstream out{path, std::ios::binary | std::ios::trunc};
    for (const auto& [name, bytes] : entries)
        out << name << '\n' << bytes.size() << '\n' << bytes;
}

ArchiveEntries readArchive(const std::string& path)
{
    ArchiveEntries entries;
    std::ifstream in{path, std::ios::binary};
    std::string name, size;
    // A missing file gives an empty map because the first getline fails. A repeated name keeps its
    // last bytes, and a size line that is not a number makes stoul throw.
    while (std::getline(in, name) && std::getline(in, size)) {
        std::string bytes(std::stoul(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        entries[name] = bytes;
    }
    return entries;
}

falvor::ArchiverCall standInArchiver(std::vector<std::string>& calls, const bool& packFails,
                                     std::function<void()> meanwhile)
{
    // calls and packFails are captured by reference, so they must outlive the callback, and later
    // changes to packFails affect later pack runs.
    return [&calls, &packFails, meanwhile](falvor::ArchiveDirection direction, std::string_view archive,
                                           std::string_view second) {
        falvor::RunResult result;
        result.state = falvor::RunResult::State::Exited;
        result.exitStatus = 0;
        // The hook runs before either direction does its work, so a test can change files while
        // the archiver is running.
        if (meanwhile)
            meanwhile();
        if (direction == falvor::ArchiveDirection::Unpack) {
            calls.push_back("unpack " + platform::baseName(archive));
            for (const auto& [name, bytes] : readArchive(std::string{archive}))
                testing_support::writeFile(platform::joinPath(second, name), bytes);
        } else {
            calls.push_back("pack " + platform::baseName(archive));
            // A failing pack is still recorded in calls but leaves the archive untouched and
            // reports exit status 1.
            if (packFails) {
                result.exitStatus = 1;
                return result;
            }
            ArchiveEntries entries = readArchive(std::string{archive});
            // The added file is keyed by its base name, so packing a file again replaces its
            // earlier entry.
            entries[platform::baseName(second)] = testing_support::readFile(std::string{second});
            writeArchive(std::string{archive}, entries);
        }
        return result;
    };
}

SessionFixture::SessionFixture()
    : qwk{home.file("qwk")}
    , rep{home.file("rep")}
    , program{home.file("program")}
    , work{home.file("Work")}
    , session{settings(), ui}
{
    for (const auto& dir : {qwk, rep, program})
        platform::makeDirectory(dir);
}

falvor::SessionSettings SessionFixture::settings()
{
    falvor::SessionSettings s;
    s.workDirectory = home.file("Work");
    s.packetDirectory = home.file("qwk");
    s.replyDirectory = home.file("rep");
    s.programDirectory = home.file("program");
    s.archiver = standInArchiver(archiverCalls, packFails);
    return s;
}

std::string SessionFixture::makeSamplePacket(const std::string& name, std::int64_t stamp)
{
    testing_support::TempDir unpacked;
    EXPECT_TRUE(qwkgen::writeSamplePacket(unpacked.path()).ok());
    ArchiveEntries entries;
    for (const auto& file : std::filesystem::directory_iterator{unpacked.path()})
        entries[file.path().filename().string()] = testing_support::readFile(file.path().string());
    const std::string path = platform::joinPath(qwk, name);
    writeArchive(path, entries);
    platform::setFileStamp(path, stamp);
    return path;
}

void SessionFixture::addReply(const std::string& subject)
{
    falvor::ReplyStore* store = session.replyStore();
    // ASSERT macros return from this void helper on failure, so later steps never run against a
    // null or closed store.
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->open());
    const std::string text = falvor::encodeMessageText({"A reply about " + subject});
    falvor::ReplyHeaderValues values;
    values.conference = 1;
    values.to = "ALL";
    values.from = "GUEST USER";
    values.subject = subject;
    // One plus the whole blocks of text, so text exactly two blocks long gives 3.
    values.blockCount = static_cast<std::int32_t>(1 + text.size() / falvor::blockSize);
    // The count is taken before appending, so the first reply gets 0 and the second gets 1.
    values.logicalNumber = static_cast<std::uint16_t>(store->replyCount());
    ASSERT_TRUE(store->append({{falvor::makeReplyHeader(values), text}}).ok());
}

} // namespace session_testing
