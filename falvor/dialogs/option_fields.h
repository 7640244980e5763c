#pragma once

// The options dialogs as data: which control stands for which setting or
// record field, and how a control's text becomes the stored value. The
// dialogs build their controls from these tables and read them back
// through them, so the rules here are the whole of what OK stores.

#include "falvor/config/configuration.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace falvor {

// A check box that stands for one Yes/No key, with its caption.
struct FlagField {
    int id;
    std::string_view caption;
    bool Settings::*setting;
};

// An edit that stands for one text of the settings or of the record,
// holding at most `limit` characters (line breaks stored as CR LF count
// two, as they are stored).
struct TextField {
    int id;
    std::size_t limit;
    std::string (*load)(const Configuration&);
    void (*store)(Configuration&, std::string_view);
};

// A colour list and its label, standing for one colour of the record.
struct ColourField {
    int listId;
    int labelId;
    std::string_view label;
    RgbColour (CfgRecord::*load)() const;
    void (CfgRecord::*store)(RgbColour);
};

// An edit's text as stored: cut to `limit` characters, never between the
// CR and the LF of a line break (a lone CR would end up in a reply).
std::string cutToLimit(std::string_view text, std::size_t limit);

// The days to keep packets from the days edit: the first `limit`
// characters as a whole decimal number, limited to the range of the
// setting. Anything else, a typo such as "10abc" included, gives 0, which
// keeps packets for ever rather than deleting them early.
std::int32_t daysToKeepFrom(std::string_view typed, std::size_t limit);

// Stores what the user typed (as CP437 bytes, CR LF line breaks) into
// `field`, cut to its limit.
void storeTyped(const TextField& field, Configuration& configuration, std::string_view typed);

} // namespace falvor
