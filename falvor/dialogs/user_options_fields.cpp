#include "falvor/dialogs/user_options_fields.h"

namespace falvor::user_options {

const std::array<FlagField, 5> generalFlags{{
    {105, "Start Falvor maximized", &Settings::startMaximized},
    {109, "Use saved window positions", &Settings::useWindowPos},
    {124, "Auto [ANSIART]", &Settings::autoAnsi},
    {118, "Read replies during scan", &Settings::reScanReplies},
    {119, "Notify of re-read during scan", &Settings::scanNotify},
}};

const std::array<FlagField, 7> readFlags{{
    {108, "Switch To / From", &Settings::switchToFrom},
    {110, "Subject Sort", &Settings::sort},
    {125, "Start Maximized", &Settings::readMaximized},
    {126, "ANSI Maximized", &Settings::ansiMaximized},
    {112, "Beep on Conference Change", &Settings::beepOnConference},
    {111, "Beep on Personal", &Settings::beepOnPersonal},
    {115, "Append Export", &Settings::appendExport},
}};

const FlagField colourHighlighting{colourHighlightingCheck, "Color Highlighting", &Settings::readColorized};
const FlagField renameQwk{127, "Auto Ren QWK", &Settings::renameQwk};

const TextField rubberStamp{
    107,
    2399,
    [](const Configuration& configuration) { return configuration.record.rubberStampText(); },
    [](Configuration& configuration, std::string_view text) { configuration.record.setRubberStampText(text); },
};

const std::array<ColourField, 3> colours{{
    {120, 121, "Quote color", &CfgRecord::quoteColour, &CfgRecord::setQuoteColour},
    {122, 123, "Main text", &CfgRecord::mainTextColour, &CfgRecord::setMainTextColour},
    {116, 117, "Backgrnd", &CfgRecord::backgroundColour, &CfgRecord::setBackgroundColour},
}};

} // namespace falvor::user_options
