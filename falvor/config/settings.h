#pragma once

// The profile settings: section "Falvor" of FALVOR.INI. Every key, its
// default and its width are one row of the table in settings.cpp.

#include "platform/base/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace falvor {

// A value-initialised Settings is all empty and off; defaults() gives the
// defaults of the table.
struct Settings {
    static constexpr std::string_view kFileName = "FALVOR.INI";
    static constexpr std::string_view kSection = "Falvor";
    static constexpr std::size_t kUserNameWidth = 25;

    std::string userName;
    std::string workDir;
    std::string qwkPath;
    std::string repPath;
    std::string orvDir;
    bool startMaximized = false;
    bool repMaximized = false;
    bool quoteRep = false;
    bool importRep = false;
    bool readColorized = false;
    bool switchToFrom = false;
    bool useWindowPos = false;
    bool sort = false;
    bool beepOnPersonal = false;
    bool beepOnConference = false;
    bool spellCheckRep = false;
    bool fidoTaglines = false;
    bool appendExport = false;
    bool reScanReplies = false;
    bool scanNotify = false;
    bool autoAnsi = false;
    bool readMaximized = false;
    bool ansiMaximized = false;
    bool renameQwk = false;
    std::string quotePrefix;
    bool autoSignature = false;
    std::string secondaryQuotePrefix;
    std::int32_t editorOffset = 0;
    std::string toolbarType;
    std::int32_t daysToKeepQwk = 0;
    bool fileOpenOnLoad = false;
    bool useToolbox = false;
    bool wordWrap = false;

    // Every key at its default; the paths default to the data directory.
    static Settings defaults();

    // Reads every key; missing keys (or a missing file) give the defaults,
    // texts are cut to their width less one, as the profile buffer would.
    static Settings load(const std::string& path);
    // Writes every key in table order, keeping the rest of the file.
    platform::Status save(const std::string& path) const;

    // Directory paths as used, a trailing "/" or "\" removed.
    std::string workDirectory() const; // WorkDir + "/Work"
    std::string packetDirectory() const;
    std::string replyDirectory() const;
    std::string programDirectory() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// FALVOR.INI in the Windows directory (matched without regard to case).
std::string settingsFilePath();

} // namespace falvor
