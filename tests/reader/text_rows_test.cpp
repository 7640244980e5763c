/*
 * Tests wrapRows, which splits UTF-16 text into rows given as a start and length for a column
 * count, and the tab-aware helpers columnOf and offsetNear. Those helpers map between text offsets
 * and cell columns. rowTexts cuts each row back out of the text so each case compares plain
 * strings.
 */
#include "falvor/reader/text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using falvor::TextRow;

std::vector<std::u16string> rowTexts(std::u16string_view text, int columns)
{
    std::vector<std::u16string> texts;
    for (const TextRow& row : falvor::wrapRows(text, columns))
        texts.emplace_back(text.substr(row.start, row.length));
    return texts;
}

struct WrapCase {
    std::u16string text;
    int columns;
    std::vector<std::u16string> rows;
};

TEST(TextRows, BreakAfterTheLastBlankThatFits)
{
    // At width 6, "one " fits but "one two" needs 7, so the row breaks after the first blank. At
    // width 7, the blank after "two" hangs past the edge and stays on the first row.
    const WrapCase cases[] = {
        {u"", 10, {u""}},
        {u"abc", 10, {u"abc"}},
        {u"a\n\nb", 10, {u"a", u"", u"b"}},
        {u"abc\n", 10, {u"abc", u""}},
        {u"hello world", 8, {u"hello ", u"world"}},
        {u"hello world", 11, {u"hello world"}},
        {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}}, // a word wider than the view
        {u"ab   cd", 3, {u"ab   ", u"cd"}},            // blanks hang past the edge
        {u"one two three", 6, {u"one ", u"two ", u"three"}},
        {u"one two three", 7, {u"one two ", u"three"}},
        {u"ab\tc", 8, {u"ab\t", u"c"}}, // the tab reaches column 8
        {u"\tx", 10, {u"\tx"}},
        {u"ab", 0, {u"a", u"b"}}, // no room still shows a character a row
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(rowTexts(c.text, c.columns), c.rows) << c.columns;
}

TEST(TextRows, OffsetsFollowTheCellsOfTabs)
{
    // A tab advances to the next multiple of 8, so the character after it starts at column 8,
    // whether the tab sits at column 0 or column 2.
    EXPECT_EQ(falvor::columnOf(u"\tx", 1), 8);
    EXPECT_EQ(falvor::columnOf(u"ab\tx", 3), 8);
    EXPECT_EQ(falvor::columnOf(u"abc", 3), 3);
    // offsetNear rounds a cell position to the nearest character boundary and clamps it to 0 and
    // the text length.
    const std::pair<double, std::size_t> near[] = {{-2, 0}, {0.4, 0}, {0.6, 1}, {2.6, 3}, {10, 3}};
    for (const auto& [cells, offset] : near)
        EXPECT_EQ(falvor::offsetNear(u"abc", cells), offset) << cells;
    // The tab spans cells 0 to 8, so its midpoint is 4: 3.9 rounds to offset 0 and 4.1 to offset
    // 1. 8.2 lies within the 'x' cell, nearer its start, so it also gives 1.
    EXPECT_EQ(falvor::offsetNear(u"\tx", 3.9), 0u);
    EXPECT_EQ(falvor::offsetNear(u"\tx", 4.1), 1u);
    EXPECT_EQ(falvor::offsetNear(u"\tx", 8.2), 1u);
}

} // namespace
