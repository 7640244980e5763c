#include "falvor/config/configuration.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

namespace falvor {

Configuration::Configuration(std::string settingsPath)
    : settings{Settings::defaults()}, settingsPath_{std::move(settingsPath)}
{
}

bool Configuration::load()
{
    settings = Settings::load(settingsPath_);
    return record.load(cfgFilePath());
}

platform::Status Configuration::save(const platform::LogFont& readerFont)
{
    record.setReaderFont(readerFont);
    const auto recordStatus = record.save(cfgFilePath());
    const auto settingsStatus = settings.save(settingsPath_);
    if (recordStatus && settingsStatus)
        return platform::Status::success();
    if (!recordStatus && !settingsStatus)
        return platform::Status::failure(recordStatus.message() + "\n" + settingsStatus.message());
    return recordStatus ? settingsStatus : recordStatus;
}

void Configuration::prepareFirstStart()
{
    record.setCustomPackCommand("Internal");
    record.setCustomUnpackCommand("Internal");
    settings.qwkPath = settings.programDirectory();
    settings.repPath = settings.programDirectory();
    settings.workDir = settings.programDirectory();
}

void Configuration::adoptPacketUserName(std::string_view name)
{
    settings.userName = std::string{name.substr(0, Settings::kUserNameWidth - 1)};
}

std::string Configuration::cfgFilePath() const
{
    const std::string directory = settings.programDirectory();
    return platform::findFileNoCase(directory, CfgRecord::kFileName)
        .value_or(platform::joinPath(directory, CfgRecord::kFileName));
}

} // namespace falvor
