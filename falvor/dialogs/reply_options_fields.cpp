#include "falvor/dialogs/reply_options_fields.h"

namespace falvor::reply_options {
namespace {

// The prefixes go into every quoted line, so they are kept short.
constexpr std::size_t maxPrefixLength = 19;
// One less than the record's 256-byte fields hold.
constexpr std::size_t maxTemplateLength = 254;

} // namespace

const std::array<FlagField, 6> flags{{
    {101, "Quote original", &Settings::quoteRep},
    {102, "Start maximized", &Settings::repMaximized},
    {103, "Re-Open REP files", &Settings::importRep},
    {107, "Auto signature", &Settings::autoSignature},
    {113, "Spell Check", &Settings::spellCheckRep},
    {114, "Fido Taglines", &Settings::fidoTaglines},
}};

const TextField firstQuotePrefix{
    106,
    maxPrefixLength,
    [](const Configuration& configuration) { return configuration.settings.quotePrefix; },
    [](Configuration& configuration, std::string_view text) { configuration.settings.quotePrefix = text; },
};

const TextField otherQuotePrefix{
    130,
    maxPrefixLength,
    [](const Configuration& configuration) { return configuration.settings.secondaryQuotePrefix; },
    [](Configuration& configuration, std::string_view text) { configuration.settings.secondaryQuotePrefix = text; },
};

const TextField quoteHeader{
    110,
    maxTemplateLength,
    [](const Configuration& configuration) { return configuration.record.quoteHeaderTemplate(); },
    [](Configuration& configuration, std::string_view text) { configuration.record.setQuoteHeaderTemplate(text); },
};

const TextField signature{
    108,
    maxTemplateLength,
    [](const Configuration& configuration) { return configuration.record.signatureTemplate(); },
    [](Configuration& configuration, std::string_view text) { configuration.record.setSignatureTemplate(text); },
};

} // namespace falvor::reply_options
