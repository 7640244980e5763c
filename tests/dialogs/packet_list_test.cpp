#include "falvor/dialogs/packet_list.h"
#include "falvor/dialogs/packet_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace falvor;

namespace {

constexpr LocalDateTime kMarch{2026, 3, 7, 9, 5, 4};

struct LineCase {
    const char* what;
    PacketEntry entry;
    PacketOrder order;
    const char* line;
};

class PacketLineFormat : public testing::TestWithParam<LineCase> {};

TEST_P(PacketLineFormat, LaysOutTheColumns)
{
    EXPECT_EQ(packetListLine(GetParam().entry, GetParam().order), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PacketLineFormat,
    testing::Values(
        LineCase{"DateOrder", {"LHOUSE.QWK", kMarch, 52'300, "Lighthouse BBS"}, PacketOrder::Date,
                 "03\\07\\2026 Lighthouse BBS           LHOUSE.QWK   09:05:04   51K"},
        LineCase{"AlphabeticOrder", {"LHOUSE.QWK", kMarch, 52'300, "Lighthouse BBS"}, PacketOrder::Alphabetic,
                 "Lighthouse BBS           LHOUSE.QWK   03\\07\\2026 09:05:04   51K"},
        LineCase{"LongBoardCutTo24", {"B.QWK", kMarch, 1023, "The Very Long Board Name Of Doom"},
                 PacketOrder::Alphabetic, "The Very Long Board Name B.QWK        03\\07\\2026 09:05:04    0K"},
        LineCase{"UnknownSizeNoBoard", {"X.QW1", {1999, 12, 31, 23, 59, 58}, std::nullopt, ""}, PacketOrder::Date,
                 "12\\31\\1999                          X.QW1        23:59:58Unknown"},
        LineCase{"SizeBeyondItsColumn", {"BIG.QWK", kMarch, 123'456'789, "Big"}, PacketOrder::Date,
                 "03\\07\\2026 Big                      BIG.QWK      09:05:04120563K"},
        // A name as long as its column or longer is kept whole, and a space
        // keeps it apart from the time.
        LineCase{"LongFileName", {"longpacketname.qwk", kMarch, 4096, "Net"}, PacketOrder::Date,
                 "03\\07\\2026 Net                      longpacketname.qwk 09:05:04    4K"},
        LineCase{"ThirteenCharacterName", {"ANSI_DEMO.QWK", kMarch, 4096, ""}, PacketOrder::Alphabetic,
                 "                         ANSI_DEMO.QWK 03\\07\\2026 09:05:04    4K"},
        // Board bytes are code page 437; a tab shows as its picture and
        // still takes one column.
        LineCase{"Cp437Board", {"C.QWK", kMarch, 2048, "Caf\x82\tBBS"}, PacketOrder::Alphabetic,
                 "Caf\xC3\xA9\xE2\x97\x8B" "BBS                 C.QWK        03\\07\\2026 09:05:04    2K"}),
    [](const auto& info) { return std::string{info.param.what}; });

TEST(PacketLineFormat, FileNameColumnStartsAt37InDateOrderAnd26Alphabetic)
{
    const PacketEntry entry{"PKT.QWK", kMarch, 0, "Board"};
    EXPECT_EQ(packetListLine(entry, PacketOrder::Date).find("PKT.QWK"), 36u);
    EXPECT_EQ(packetListLine(entry, PacketOrder::Alphabetic).find("PKT.QWK"), 25u);
}

TEST(PacketLineFormat, AListWidensItsFileColumnForTheLongestName)
{
    const std::vector<PacketEntry> entries{
        {"LHOUSE.QWK", kMarch, 1, "Lighthouse"},
        {"ANSI_DEMO.QWK", kMarch, 1, "Demo"},
        {"A_RATHER_LONG_NAME.QWK", kMarch, 1, ""},
    };
    for (PacketOrder order : {PacketOrder::Date, PacketOrder::Alphabetic}) {
        std::set<std::size_t> timeColumns;
        for (const PacketLine& line : sortedPacketLines(entries, order)) {
            const std::size_t time = line.text.find("09:05:04");
            EXPECT_EQ(line.text[time - 1], ' ') << line.text;
            timeColumns.insert(time);
            EXPECT_NE(line.text.find(line.fileName + ' '), std::string::npos) << line.text;
        }
        EXPECT_EQ(timeColumns.size(), 1u) << "the columns line up";
    }
}

std::vector<std::string> namesInOrder(const std::vector<PacketEntry>& entries, PacketOrder order)
{
    std::vector<std::string> names;
    for (const auto& line : sortedPacketLines(entries, order))
        names.push_back(line.fileName);
    return names;
}

TEST(PacketLineSort, DateOrderComparesTheDateTextSoMonthComesBeforeYear)
{
    const std::vector<PacketEntry> entries{
        {"DEC2025.QWK", {2025, 12, 1, 10, 0, 0}, 1, "A"},
        {"JAN2026.QWK", {2026, 1, 5, 10, 0, 0}, 1, "B"},
        {"MAR2024.QWK", {2024, 3, 9, 10, 0, 0}, 1, "C"},
        {"FEB2026.QWK", {2026, 2, 1, 8, 0, 0}, 1, "D"},
    };
    EXPECT_EQ(namesInOrder(entries, PacketOrder::Date),
              (std::vector<std::string>{"JAN2026.QWK", "FEB2026.QWK", "MAR2024.QWK", "DEC2025.QWK"}));
}

TEST(PacketLineSort, AlphabeticOrderIsByBoardWithoutRegardToCaseThenFileName)
{
    const std::vector<PacketEntry> entries{
        {"Z.QWK", kMarch, 1, "alpha board"},
        {"Y.QWK", kMarch, 1, "Beta"},
        {"X.QWK", kMarch, 1, "ALPHA BOARD"},
        {"W.QWK", kMarch, 1, ""},
    };
    EXPECT_EQ(namesInOrder(entries, PacketOrder::Alphabetic),
              (std::vector<std::string>{"W.QWK", "X.QWK", "Z.QWK", "Y.QWK"}));
}

TEST(PacketExpiry, OlderThanTheDaysToKeepOnly)
{
    constexpr platform::FileStamp now = 1'800'000'000;
    constexpr std::int64_t day = 86'400;
    EXPECT_TRUE(isExpired(now - 11 * day, now, 10));
    EXPECT_FALSE(isExpired(now - 9 * day, now, 10));
    EXPECT_FALSE(isExpired(now - 10 * day, now, 10)); // exactly: not more than
    EXPECT_TRUE(isExpired(now - 10 * day - 1, now, 10));
    EXPECT_FALSE(isExpired(now - 5000 * day, now, 0));
    EXPECT_FALSE(isExpired(now - 5000 * day, now, -3));
    EXPECT_FALSE(isExpired(now + day, now, 1)); // from the future
}

TEST(AutoRename, OnlyPathsEndingInK)
{
    EXPECT_TRUE(wantsAutoRename("/mail/BOARD.QWK"));
    EXPECT_TRUE(wantsAutoRename("/mail/board.qwk"));
    EXPECT_FALSE(wantsAutoRename("/mail/BOARD.QWB"));
    EXPECT_FALSE(wantsAutoRename("/mail/BOARD.QW"));
    EXPECT_FALSE(wantsAutoRename(""));
}

struct RenameCase {
    const char* what;
    const char* path;
    std::set<std::string> existing;
    const char* name;
};

class RenameName : public testing::TestWithParam<RenameCase> {};

TEST_P(RenameName, TakesTheFirstFreeLetterButK)
{
    const auto& c = GetParam();
    EXPECT_EQ(renameName(c.path, [&](const std::string& name) { return c.existing.contains(name); }), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RenameName,
    testing::Values(RenameCase{"NothingTaken", "/m/BOARD.QWK", {}, "/m/BOARD.QWA"},
                    RenameCase{"ATaken", "/m/BOARD.QWK", {"/m/BOARD.QWA"}, "/m/BOARD.QWB"},
                    RenameCase{"SkipsK",
                               "/m/BOARD.QWK",
                               {"/m/BOARD.QWA", "/m/BOARD.QWB", "/m/BOARD.QWC", "/m/BOARD.QWD", "/m/BOARD.QWE",
                                "/m/BOARD.QWF", "/m/BOARD.QWG", "/m/BOARD.QWH", "/m/BOARD.QWI", "/m/BOARD.QWJ"},
                               "/m/BOARD.QWL"},
                    RenameCase{"LowerCaseStaysLower", "/m/board.qwk", {"/m/board.qwa"}, "/m/board.qwb"},
                    RenameCase{"AnyLastLetter", "/m/BOARD.QWB", {}, "/m/BOARD.QWA"}),
    [](const auto& info) { return std::string{info.param.what}; });

TEST(RenameName, EveryLetterTakenEndsInZ)
{
    EXPECT_EQ(renameName("/m/BOARD.QWK", [](const std::string&) { return true; }), "/m/BOARD.QWZ");
}

TEST(RenameName, NeverEndsInK)
{
    for (char last : std::string{"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        std::set<std::string> existing;
        for (char taken = 'A'; taken < last; ++taken)
            existing.insert(std::string{"P.QW"} + taken);
        const std::string name =
            renameName("P.QWK", [&](const std::string& candidate) { return existing.contains(candidate); });
        EXPECT_NE(name.back(), 'K') << last;
    }
}

} // namespace
