#include "falvor/browse/conference_line.h"
#include "falvor/browse/conference_list_fill.h"
#include "falvor/packet/message_index.h"

#include <gtest/gtest.h>

namespace {

using falvor::Conference;

TEST(ConferenceLine, ColumnsAreFixedAndNothingIsCut)
{
    struct Case {
        Conference conference;
        std::string line;
    };
    const Case cases[] = {
        // number, space, name padded to 14, count in 5, " Msgs"
        {{"GENERAL", 7, 12}, "    7" " " "GENERAL       " "   12" " Msgs"},
        {{"Fourteen Chars", 12, 3}, "   12" " " "Fourteen Chars" "    3" " Msgs"},
        {{"Busy", 12345, 123456}, "12345" " " "Busy          " "123456" " Msgs"},
        {{"Swap Shop", 6, 0}, "    6" " " "Swap Shop     " "    0" " Msgs"},
        {{"PERSONAL", falvor::personalConference, 4}, "     " " " "PERSONAL      " "    4" " Msgs"},
        {{"SEARCH", falvor::searchConference, 99999}, "     " " " "SEARCH        " "99999" " Msgs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(falvor::conferenceLine(c.conference), c.line) << c.conference.name;
    EXPECT_EQ(falvor::conferenceLine({"Busy", 1, 123456}).size(), 31u) << "a six-digit count widens the line";
}

class ConferenceListFillTest : public ::testing::Test {
protected:
    // Three board conferences (one empty, one without a name), then
    // PERSONAL, REPLIES and SEARCH.
    falvor::ConferenceTable table{{
        {"Main Board", 0, 5},
        {"Swap Shop", 1, 0},
        {"", 2, 3},
        {"PERSONAL", falvor::personalConference, 0},
        {"REPLIES", falvor::repliesConference, 2},
        {"SEARCH", falvor::searchConference, 0},
    }};
    falvor::PseudoConferencePositions pseudo{3, 4, 5};

    static std::vector<std::size_t> positions(const falvor::ConferenceListFill& fill)
    {
        std::vector<std::size_t> result;
        for (const auto& line : fill.lines)
            result.push_back(line.position);
        return result;
    }

    void setCount(std::size_t position, std::int32_t count)
    {
        table.select(position);
        table.current().count = count;
        table.storeCurrent();
    }
};

TEST_F(ConferenceListFillTest, MailOnlyOrAllWithPseudoConferencesFirstAndOnlyWithMessages)
{
    const auto mailOnly = falvor::fillConferenceList(table, pseudo, false);
    EXPECT_EQ(positions(mailOnly), (std::vector<std::size_t>{4, 0}));
    EXPECT_EQ(mailOnly.lines.front().text, "     " " " "REPLIES       " "    2" " Msgs");
    EXPECT_TRUE(mailOnly.repliesHaveMessages);

    const auto all = falvor::fillConferenceList(table, pseudo, true);
    EXPECT_EQ(positions(all), (std::vector<std::size_t>{4, 0, 1})) << "a conference without a name never shows";

    setCount(3, 1);
    setCount(4, 0);
    setCount(5, 7);
    const auto pseudoOrder = falvor::fillConferenceList(table, pseudo, true);
    EXPECT_EQ(positions(pseudoOrder), (std::vector<std::size_t>{3, 5, 0, 1}));
    EXPECT_FALSE(pseudoOrder.repliesHaveMessages);
}

TEST_F(ConferenceListFillTest, OnlyRepliesWithMailShowsTheRepliesLineAlone)
{
    setCount(0, 0);
    setCount(2, 0);
    const auto fill = falvor::fillConferenceList(table, pseudo, false);
    EXPECT_EQ(positions(fill), (std::vector<std::size_t>{4}));
    EXPECT_TRUE(fill.repliesHaveMessages);
}

} // namespace
