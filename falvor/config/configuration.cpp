#include "falvor/config/configuration.h"

#include "platform/base/files.h"
#include "platform/base/locations.h"

#include <cstring>

namespace falvor {

Configuration::Configuration(std::string settingsPath)
    : settings{Settings::defaults()}, settingsPath_{std::move(settingsPath)}
{
}

CfgLoad Configuration::load()
{
    settings = Settings::load(settingsPath_);
    const std::string path = cfgFilePath();
    int error = 0;
    const CfgLoad found = record.load(path, &error);
    unreadableCfgPath_.clear();
    cfgReadError_.clear();
    if (found == CfgLoad::Unreadable) {
        unreadableCfgPath_ = path;
        cfgReadError_ = "Cannot read " + path + ": " + std::strerror(error)
            + ". Falvor runs with default settings and leaves the file as it is.";
    }
    return found;
}

platform::Status Configuration::save(const platform::LogFont& readerFont)
{
    record.setReaderFont(readerFont);
    const std::string cfgPath = cfgFilePath();
    const auto recordStatus = cfgPath == unreadableCfgPath_
        ? platform::Status::failure("Not written: " + cfgPath + " could not be read, so it is left as it is.")
        : record.save(cfgPath);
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
