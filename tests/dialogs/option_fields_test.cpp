// The options dialogs' tables and rules, without a window.

#include "falvor/dialogs/option_fields.h"
#include "falvor/dialogs/reading_colours.h"
#include "falvor/dialogs/reply_options_fields.h"
#include "falvor/dialogs/user_options_fields.h"

#include <gtest/gtest.h>

#include <vector>

using namespace falvor;

namespace {

// A cut at the limit never separates a CR from the LF that follows it. "Bye\r\r" at limit 4 keeps
// its first CR, because no LF follows it. A limit of 0 stores nothing.
TEST(OptionRules, EditTextsAreCutAtTheirLimitButNeverInALineBreak)
{
    struct Case {
        const char* typed;
        std::size_t limit;
        const char* stored;
    };
    const Case cases[] = {
        {"%f%l>", 19, "%f%l>"},
        {"12345678901234567890", 19, "1234567890123456789"},
        {"", 19, ""},
        {"Bye\r\nZed", 4, "Bye"}, // the CR alone would start a line of its own
        {"Bye\r\nZed", 5, "Bye\r\n"},
        {"Bye\r\nZed", 3, "Bye"},
        {"Bye\r\r", 4, "Bye\r"}, // a CR without its LF is the user's own
        {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutToLimit(c.typed, c.limit), c.stored) << c.typed << " / " << c.limit;
}

TEST(OptionRules, DaysToKeepIsTheWholeNumberOrKeepForEver)
{
    struct Case {
        const char* typed;
        std::int32_t days;
    };
    // Surrounding spaces are trimmed and a sign is accepted. Any other character makes the whole
    // value 0. Digits are read only up to maxDaysLength, and a value beyond 32 bits is clamped, so
    // "1234567890123456789x" loses its x and still clamps to 2147483647.
    const Case cases[] = {
        {"10", 10},
        {" 10 ", 10},
        {"0", 0},
        {"", 0},
        {"-3", -3},
        {"10abc", 0},
        {"1 0", 0},
        {"10.5", 0},
        {"abc", 0},
        {"0x10", 0},                          // typos keep packets for ever
        {"9999999999999999999", 2147483647},  // the longest the edit takes
        {"12345678901234567890", 2147483647}, // read as its first 19
        {"1234567890123456789x", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(daysToKeepFrom(c.typed, user_options::maxDaysLength), c.days) << c.typed;
}

TEST(OptionRules, ColourListsOfferTheSixteenAndKeepAnOddCurrentColour)
{
    // White is the first of the sixteen and is selected. Index 9 holds blue, 14 holds (128,0,0),
    // and 15 holds (0,128,0).
    const ColourChoices white = colourChoices(kWhite);
    ASSERT_EQ(white.items.size(), 16u);
    EXPECT_EQ(white.selected, 0u);
    EXPECT_EQ(white.items[9], RgbColour::fromRgb(0, 0, 255));
    EXPECT_EQ(white.items[15], RgbColour::fromRgb(0, 128, 0));
    EXPECT_EQ(colourChoices(RgbColour::fromRgb(128, 0, 0)).selected, 14u);

    // A colour outside the table is appended as a 17th item and selected, so opening the list does
    // not lose it.
    const ColourChoices odd = colourChoices(RgbColour::fromRgb(1, 2, 3));
    ASSERT_EQ(odd.items.size(), 17u);
    EXPECT_EQ(odd.selected, 16u);
    EXPECT_EQ(odd.items[16], RgbColour::fromRgb(1, 2, 3));
}

// Each text field stores into its own setting or record field, cut at its
// limit, and nowhere else.
TEST(OptionRules, EachTextFieldStoresItsOwnValueCutAtItsLimit)
{
    const std::vector<const TextField*> fields = {&reply_options::firstQuotePrefix, &reply_options::otherQuotePrefix,
                                                  &reply_options::quoteHeader, &reply_options::signature,
                                                  &user_options::rubberStamp};
    const std::pair<const TextField*, std::size_t> limits[] = {
        {fields[0], 19}, {fields[1], 19}, {fields[2], 254}, {fields[3], 254}, {fields[4], 2399}};
    // The path is never written, since no test here saves.
    Configuration before{"unused.ini"};
    before.settings = Settings::defaults();
    before.record.setQuoteHeaderTemplate("On %d %f wrote:");
    for (const auto& [field, limit] : limits) {
        // Each field starts from a fresh copy of before, so a store into one field cannot hide
        // behind an earlier one.
        Configuration after = before;
        // 3000 characters exceed every limit listed above, so the result shows each field's own
        // cut.
        storeTyped(*field, after, std::string(3000, 'x'));
        for (const TextField* other : fields) {
            const std::string expected = other == field ? std::string(limit, 'x') : other->load(before);
            EXPECT_EQ(other->load(after), expected) << field->id << " then " << other->id;
        }
        // The two quote prefixes are stored in the settings, so only they leave the record bytes
        // unchanged. The other three must change the record.
        const bool inSettings = field == fields[0] || field == fields[1];
        EXPECT_EQ(after.record.bytes() == before.record.bytes(), inSettings) << field->id;
    }
}

} // namespace
