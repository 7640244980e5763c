#pragma once

// The whole configuration: the profile settings and the binary record,
// loaded together when the main frame is built and saved together after
// every change. A save that fails loses nothing in memory; the caller
// shows the message and keeps running.

#include "falvor/config/cfg_record.h"
#include "falvor/config/settings.h"
#include "platform/base/status.h"

#include <string>
#include <string_view>

namespace falvor {

class Configuration {
public:
    // Defaults everywhere, read from and saved to `settingsPath`.
    explicit Configuration(std::string settingsPath = settingsFilePath());

    // Reads every key of the settings, then Falvor.Cfg in the program
    // directory. Only a missing Falvor.Cfg means the first start follows.
    // One that exists but cannot be read leaves the record at its
    // defaults, is never written over by this configuration (the user's
    // commands, colours and templates are in it), and cfgReadError()
    // names it and the reason.
    CfgLoad load();
    const std::string& cfgReadError() const { return cfgReadError_; }

    // Stores `readerFont` in the record, writes Falvor.Cfg, then the
    // settings. Both are attempted; a failure names the file and reason.
    platform::Status save(const platform::LogFont& readerFont);
    platform::Status save() { return save(record.readerFont()); }

    // The first start: both custom archiver commands become "Internal" and
    // the packet, reply and work paths become the program directory.
    void prepareFirstStart();

    // The user name of an opened packet replaces the configured one in
    // memory; the next save stores it.
    void adoptPacketUserName(std::string_view name);

    // Falvor.Cfg in the program directory (matched without regard to case).
    std::string cfgFilePath() const;
    const std::string& settingsPath() const { return settingsPath_; }

    Settings settings;
    CfgRecord record;

private:
    std::string settingsPath_;
    std::string unreadableCfgPath_; // left alone by every save
    std::string cfgReadError_;
};

} // namespace falvor
