#include "falvor/resources/command_ids.h"
#include "falvor/resources/resources.h"
#include "falvor/toolbar/toolbar_choice.h"
#include "falvor/toolbar/toolbar_data.h"

#include "tests/platform_ui/qt_app.h"

#include <gtest/gtest.h>

#include <vector>

using namespace falvor;

namespace {

ToolbarData parse(const std::vector<std::uint8_t>& bytes)
{
    return parseToolbarData(bytes);
}

ToolbarData parseResource(const char* name)
{
    qtApp();
    const auto bytes = loadToolbarData(QString::fromLatin1(name));
    EXPECT_TRUE(bytes.has_value());
    return parseToolbarData({reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                             static_cast<std::size_t>(bytes->size())});
}

TEST(ToolbarData, BothResourcesHoldTheSameCommandsWithSpacersBetweenGroups)
{
    const ToolbarData small = parseResource("TOOLBAR_1");
    const ToolbarData large = parseResource("TOOLBAR_2");
    ASSERT_EQ(small.records.size(), 27u);
    ASSERT_EQ(large.records.size(), 27u);
    EXPECT_FALSE(small.truncated);

    const std::vector<std::size_t> spacers{2, 6, 13, 19, 22, 24, 26};
    for (std::size_t i = 0; i < small.records.size(); ++i) {
        const bool spacer = std::find(spacers.begin(), spacers.end(), i) != spacers.end();
        SCOPED_TRACE(i);
        EXPECT_EQ(small.records[i].isSpacer(), spacer);
        EXPECT_EQ(small.records[i].command, large.records[i].command);
        if (spacer)
            EXPECT_EQ(small.records[i].command, i == 26 ? 0 : 8); // the closing record is empty
        else
            EXPECT_NE(small.records[i].face, large.records[i].face);
    }
    EXPECT_EQ(small.records[0], (ToolbarRecord{502, falvor::command::OpenPacket}));
    EXPECT_EQ(large.records[25], (ToolbarRecord{401, falvor::command::HelpIndex}));
}

TEST(ToolbarData, DamagedBytesKeepTheCompleteRecords)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<ToolbarRecord> records;
        bool truncated;
    };
    const std::vector<Case> cases{
        {"no bytes", {}, {}, true},
        {"half a count", {0x01}, {}, true},
        {"count only", {0x02, 0x00}, {}, true},
        {"record cut short", {0x02, 0x00, 0xF6, 0x01, 0x66, 0x00, 0x00, 0x00, 0x08}, {{502, 102}}, true},
        {"huge count", {0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00}, {{0, 8}}, true},
        {"bytes beyond the count", {0x01, 0x00, 0xF6, 0x01, 0x66, 0x00, 0xAA, 0xBB, 0xCC, 0xDD}, {{502, 102}}, false},
        {"high words", {0x01, 0x00, 0xFF, 0xFF, 0xFE, 0xFF}, {{0xFFFF, 0xFFFE}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolbarData data = parse(c.bytes);
        EXPECT_EQ(data.records, c.records);
        EXPECT_EQ(data.truncated, c.truncated);
    }
}

TEST(ToolbarChoice, FirstLetterOfTheSettingThenTheScreenWidth)
{
    struct Case {
        const char* setting;
        int screenWidth;
        std::string_view resource;
        int height;
    };
    const std::vector<Case> cases{
        {"Small", 1280, SmallToolbar, 31},   {"small", 1280, SmallToolbar, 31}, {"s", 640, SmallToolbar, 31},
        {"Large", 640, LargeToolbar, 43},    {"l", 640, LargeToolbar, 43},      {"None", 1280, "", 0},
        {"no", 640, "", 0},                  {"Default", 640, SmallToolbar, 31}, {"Default", 799, SmallToolbar, 31},
        {"Default", 800, LargeToolbar, 43}, {"", 1024, LargeToolbar, 43},      {"xyz", 640, SmallToolbar, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string{c.setting} + " at " + std::to_string(c.screenWidth));
        const ToolbarChoice choice = chooseToolbar(c.setting, c.screenWidth);
        EXPECT_EQ(choice.resource, c.resource);
        EXPECT_EQ(choice.height, c.height);
        EXPECT_EQ(choice.shown(), !c.resource.empty());
    }
}

} // namespace
