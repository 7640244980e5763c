#include "falvor/config/settings.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/base/profile.h"
#include "platform/base/text.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace falvor {
namespace {

// Profile answers are read into buffers of this size, as the texts of the
// program are.
constexpr std::size_t kValueBuffer = 256;

struct TextKey {
    std::string Settings::*member;
    std::size_t width; // of the NUL-terminated field
    std::string_view fallback;
};
struct FlagKey {
    bool Settings::*member;
    bool fallback;
};
struct NumberKey {
    std::int32_t Settings::*member;
    std::int32_t fallback;
};

struct Key {
    std::string_view name;
    std::variant<TextKey, FlagKey, NumberKey> kind;
};

// The original default of the paths; here it stands for the data directory.
constexpr std::string_view kDataDirectory = "C:\\FALVOR";

// The paths had 64 characters, the limit of a DOS path. A Linux path is
// longer as often as not, and a cut one names another directory.
constexpr std::size_t kPathWidth = 4096;

// Every key in the order it is read and written.
const Key kKeys[] = {
    {"UserName", TextKey{&Settings::userName, Settings::kUserNameWidth, ""}},
    {"WorkDir", TextKey{&Settings::workDir, kPathWidth, kDataDirectory}},
    {"QwkPath", TextKey{&Settings::qwkPath, kPathWidth, kDataDirectory}},
    {"RepPath", TextKey{&Settings::repPath, kPathWidth, kDataDirectory}},
    {"OrvDir", TextKey{&Settings::orvDir, kPathWidth, kDataDirectory}},
    {"StartMaximized", FlagKey{&Settings::startMaximized, true}},
    {"RepMaximized", FlagKey{&Settings::repMaximized, false}},
    {"QuoteRep", FlagKey{&Settings::quoteRep, true}},
    {"ImportRep", FlagKey{&Settings::importRep, true}},
    {"ReadColorized", FlagKey{&Settings::readColorized, true}},
    {"SwitchToFrom", FlagKey{&Settings::switchToFrom, false}},
    {"UseWindowPos", FlagKey{&Settings::useWindowPos, false}},
    {"Sort", FlagKey{&Settings::sort, false}},
    {"BeepOnPersonal", FlagKey{&Settings::beepOnPersonal, true}},
    {"BeepOnConference", FlagKey{&Settings::beepOnConference, true}},
    {"SpellCheckRep", FlagKey{&Settings::spellCheckRep, false}},
    {"FidoTaglines", FlagKey{&Settings::fidoTaglines, false}},
    {"AppendExport", FlagKey{&Settings::appendExport, true}},
    {"ReScanReplies", FlagKey{&Settings::reScanReplies, false}},
    {"ScanNotify", FlagKey{&Settings::scanNotify, false}},
    {"AutoANSI", FlagKey{&Settings::autoAnsi, true}},
    {"ReadMaximized", FlagKey{&Settings::readMaximized, false}},
    {"ANSIMaximized", FlagKey{&Settings::ansiMaximized, false}},
    {"RenameQWK", FlagKey{&Settings::renameQwk, true}},
    {"QuotePrefix", TextKey{&Settings::quotePrefix, 20, "%f%l>"}},
    {"AutoSignature", FlagKey{&Settings::autoSignature, false}},
    {"SecondaryQuotePrefix", TextKey{&Settings::secondaryQuotePrefix, 20, "%f%l>"}},
    {"EditorOffset", NumberKey{&Settings::editorOffset, 0}},
    {"ToolbarType", TextKey{&Settings::toolbarType, 10, "Default"}},
    {"DaysToKeepQwk", NumberKey{&Settings::daysToKeepQwk, 0}},
    {"FileOpenOnLoad", FlagKey{&Settings::fileOpenOnLoad, true}},
    {"UseToolbox", FlagKey{&Settings::useToolbox, true}},
    {"WordWrap", FlagKey{&Settings::wordWrap, true}},
};

std::string_view yesNo(bool flag) { return flag ? "Yes" : "No"; }

std::int32_t toInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// A text value ends at its NUL and holds at most width - 1 characters.
std::string fieldText(std::string value, std::size_t width)
{
    value.resize(std::min({value.size(), value.find('\0'), width - 1}));
    return value;
}

template<class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out: not every compiler deduces an aggregate's bases from its
// initialisers yet.
template<class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

} // namespace

Settings Settings::defaults()
{
    Settings settings;
    const std::string dataDirectory = platform::defaultDataDirectory();
    for (const Key& key : kKeys) {
        std::visit(Overloaded{
                       [&](const TextKey& text) {
                           settings.*text.member =
                               text.fallback == kDataDirectory ? dataDirectory : std::string{text.fallback};
                       },
                       [&](const FlagKey& flag) { settings.*flag.member = flag.fallback; },
                       [&](const NumberKey& number) { settings.*number.member = number.fallback; },
                   },
                   key.kind);
    }
    return settings;
}

Settings Settings::load(const std::string& path)
{
    const auto profile = platform::ProfileFile::load(path);
    Settings settings = defaults();
    for (const Key& key : kKeys) {
        std::visit(Overloaded{
                       [&](const TextKey& text) {
                           const std::string fallback = settings.*text.member;
                           settings.*text.member =
                               fieldText(profile.get(kSection, key.name, fallback, text.width), text.width);
                       },
                       [&](const FlagKey& flag) {
                           const auto answer = profile.get(kSection, key.name, yesNo(flag.fallback), kValueBuffer);
                           settings.*flag.member = platform::equalsNoCase(answer, "YES");
                       },
                       [&](const NumberKey& number) {
                           const auto answer = profile.get(kSection, key.name, std::to_string(number.fallback),
                                                           kValueBuffer);
                           // "12abc" is a typo, not 12: a wrong DaysToKeepQwk deletes packets.
                           settings.*number.member = toInt32(platform::parseWholeDecimal(answer).value_or(0));
                       },
                   },
                   key.kind);
    }
    return settings;
}

platform::Status Settings::save(const std::string& path) const
{
    platform::ProfileFile profile;
    if (auto status = platform::ProfileFile::loadForUpdate(path, profile); !status)
        return status;
    for (const Key& key : kKeys) {
        std::visit(Overloaded{
                       [&](const TextKey& text) { profile.set(kSection, key.name, this->*text.member); },
                       [&](const FlagKey& flag) { profile.set(kSection, key.name, yesNo(this->*flag.member)); },
                       [&](const NumberKey& number) {
                           profile.set(kSection, key.name, std::to_string(this->*number.member));
                       },
                   },
                   key.kind);
    }
    return profile.save(path);
}

std::string Settings::workDirectory() const
{
    return platform::joinPath(platform::withoutTrailingSeparator(workDir), "Work");
}

std::string Settings::packetDirectory() const { return platform::withoutTrailingSeparator(qwkPath); }
std::string Settings::replyDirectory() const { return platform::withoutTrailingSeparator(repPath); }
std::string Settings::programDirectory() const { return platform::withoutTrailingSeparator(orvDir); }

std::string settingsFilePath()
{
    const std::string directory = platform::windowsDirectory();
    return platform::findFileNoCase(directory, Settings::kFileName)
        .value_or(platform::joinPath(directory, Settings::kFileName));
}

} // namespace falvor
