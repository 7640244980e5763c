#include "falvor/packet/conference_table.h"
#include "falvor/packet/message_index.h"

#include <gtest/gtest.h>

namespace {

using falvor::Conference;
using falvor::ConferenceTable;

ConferenceTable sampleTable()
{
    return ConferenceTable{{{"Main Board", 0, 5},
                            {"A conference with a long name", 7, 2},
                            {"PERSONAL", falvor::personalConference, 1},
                            {"REPLIES", falvor::repliesConference, 0},
                            {"SEARCH", falvor::searchConference, 0}}};
}

TEST(ConferenceTable, NamesAreCutToFourteenCharacters)
{
    const ConferenceTable table = sampleTable();
    EXPECT_EQ(table.at(1).name, "A conference w");
}

TEST(ConferenceTable, FindAnswersPositionOrZero)
{
    const ConferenceTable table = sampleTable();
    EXPECT_EQ(table.find(7), 1u);
    EXPECT_EQ(table.find(falvor::repliesConference), 3u);
    EXPECT_EQ(table.find(1234), 0u);
}

TEST(ConferenceTable, ChangesReachTheTableOnlyWhenStoredOrWrittenBack)
{
    ConferenceTable table = sampleTable();
    table.select(0);
    table.current().count = 99;
    table.select(1); // write-back off: the change is lost
    EXPECT_EQ(table.at(0).count, 5);

    table.current().count = 3;
    table.store(1);
    EXPECT_EQ(table.at(1).count, 3);

    table.setWriteBack(true);
    table.select(0);
    table.current().count = 42;
    table.select(2); // write-back on: stored on the way
    EXPECT_EQ(table.at(0).count, 42);
    EXPECT_EQ(table.currentPosition(), 2u);
    EXPECT_EQ(table.current().number, falvor::personalConference);
}

TEST(ConferenceTable, PositionsOutOfRangeChangeNothing)
{
    ConferenceTable table = sampleTable();
    table.select(1);
    table.select(17);
    EXPECT_EQ(table.currentPosition(), 1u);
    table.store(17);
    EXPECT_EQ(table.size(), 5u);
}

} // namespace
