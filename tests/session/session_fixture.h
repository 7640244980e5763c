#pragma once

// A packet session on temporary directories, with a scripted user
// interface and an in-process stand-in for the archiver.

#include "falvor/session/packet_session.h"
#include "tests/support/temp_home.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace session_testing {

// Records what the session showed and asked; answers questions in order.
class ScriptedUi : public falvor::SessionUi {
public:
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> chosenPackets;
    std::vector<std::string> log;
    std::string title;
    std::string userName;

    bool askYesNo(std::string_view caption, std::string_view text) override;
    void showMessage(std::string_view caption, std::string_view text, falvor::MessageIcon icon) override;
    std::optional<std::string> choosePacket(const std::string& packetDirectory) override;
    // Answered from `answers` too.
    bool askDiscardFailedPacket(std::string_view packetPath) override;
    void setBusy(bool) override {}
    void setTitle(std::string_view text) override { title = text; }
    void setSaveRepliesEnabled(bool) override {}
    void setUserName(std::string_view name) override { userName = name; }
    void showConferenceList() override { log.push_back("conference list"); }
    void openPersonalReader() override { log.push_back("personal reader"); }
    void enterConferenceListState() override { log.push_back("conference list state"); }
    void refreshConferenceList() override { log.push_back("refresh"); }
    bool windowsRefuseToClose = false;
    // Runs as the windows are closed, as closing them would.
    std::function<void(falvor::CloseReason)> closingWindows;
    bool closePacketWindows(falvor::CloseReason reason) override
    {
        log.push_back(reason == falvor::CloseReason::Confirmed ? "close all windows" : "close windows");
        if (closingWindows)
            closingWindows(reason);
        return !windowsRefuseToClose;
    }
    void enterNoPacketState() override { log.push_back("no packet state"); }

    bool saw(std::string_view entry) const;
};

// The stand-in archive: a file holding (name, bytes) entries.
using ArchiveEntries = std::map<std::string, std::string>;
void writeArchive(const std::string& path, const ArchiveEntries& entries);
ArchiveEntries readArchive(const std::string& path);

// An archiver over the stand-in archives: records each call in `calls`
// ("unpack NAME", "pack NAME"), fails packing while `packFails` is set,
// and runs `meanwhile` during each call (as the event loop would).
falvor::ArchiverCall standInArchiver(std::vector<std::string>& calls, const bool& packFails,
                                     std::function<void()> meanwhile = {});

class SessionFixture {
public:
    SessionFixture();

    testing_support::TempHome home;
    std::string qwk, rep, program, work;
    ScriptedUi ui;
    // The archiver calls made, and whether packing should fail.
    std::vector<std::string> archiverCalls;
    bool packFails = false;
    falvor::PacketSession session;

    falvor::SessionSettings settings();
    // The sample packet, archived as `name` in the packet directory.
    std::string makeSamplePacket(const std::string& name, std::int64_t stamp = 1'600'000'000);
    // Appends one reply to the open packet's store.
    void addReply(const std::string& subject);
};

} // namespace session_testing
