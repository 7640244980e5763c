#pragma once

// What the benchmarks share: a large generated packet left unpacked in a
// work directory as a quick exit leaves one, a packet session that asks the
// user nothing, and the process's peak memory.

#include "falvor/session/packet_session.h"
#include "falvor/session/session_ui.h"
#include "tools/qwkgen/bulk_packet.h"

#include <string>
#include <vector>

namespace bench {

// Answers No to every question and prints messages to stderr.
class QuietUi : public falvor::SessionUi {
public:
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    bool askDiscardFailedPacket(std::string_view) override { return false; }
    void showMessage(std::string_view caption, std::string_view text, falvor::MessageIcon) override;
    std::optional<std::string> choosePacket(const std::string&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void setTitle(std::string_view) override {}
    void setSaveRepliesEnabled(bool) override {}
    void setUserName(std::string_view) override {}
    void showConferenceList() override {}
    void openPersonalReader() override {}
    void enterConferenceListState() override {}
    void refreshConferenceList() override {}
    bool closePacketWindows(falvor::CloseReason) override { return true; }
    void enterNoPacketState() override {}
};

// Writes the packet in a child process, so the generator's memory does not
// count as the program's.
bool writeInChild(const std::string& work, const qwkgen::BulkOptions& options);

// Names `packet` as the one left unpacked in `work`, so opening resumes it.
void writeSaveInfo(const std::string& work, const std::string& packet);

// A bulk packet written afresh into `<root>/Work` and named as the one left
// unpacked there, so opening resumes it; false when it could not be written.
bool writeUnpackedPacket(const std::string& root, const qwkgen::BulkOptions& options);

// The session's directories under `root`, with no archiver: a packet left
// unpacked opens without one.
falvor::SessionSettings settingsFor(const std::string& root, const std::string& work);

long peakKilobytes();

// Seconds a program takes, its output written to `output` (thrown away
// by default); negative when it cannot be started. `words` are the
// program's path and its arguments.
double secondsToRun(const std::vector<std::string>& words, const std::string& output = "/dev/null");

} // namespace bench
