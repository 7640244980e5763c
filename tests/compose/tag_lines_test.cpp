/*
 * Checks three composing helpers. stealTagLine finds a tag line after a tear line in a message.
 * randomTagLine picks an index below a count from the RandomSource it is given.
 * rubberStampInsertion returns the stamp text, or nothing when the stamp is empty.
 */
#include "falvor/compose/rubber_stamp.h"
#include "falvor/compose/tag_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string fe = "\xFE";

TEST(StealTagLine, TakesTheTextAfterTheProgramMarkOrOrigin)
{
    struct Case {
        std::string message;
        std::optional<std::string> tag;
    };
    // The tear line must be exactly three dashes, spaces around them allowed. A later Origin line
    // or a name between two marks gives the tag, leading space included. A 90-character tag comes
    // back as a space and 73 characters, a too-long name gives nothing, and the first tear line
    // found wins.
    for (const auto& c : std::vector<Case>{
             {"Hi\r\n---\r\n " + fe + " Falvor 1.14 " + fe + " Fun text\r\n", " Fun text"},
             {"Hi\r\n---\r\n * Falvor 1.14 * Fun text\r\n", " Fun text"},
             {"Hi\r\n---\r\n * Origin: My BBS (1:2/3)\r\n", " My BBS (1:2/3)"},
             {"Hi\r\n  ---  \r\nplain line\r\n* lone mark\r\n * Prog * later\r\n", " later"},
             {"Hi\r\n---\r\n * " + std::string(90, 'x') + " * cut\r\n", std::nullopt},
             {"Hi\r\n---\r\n * P * " + std::string(90, 'y') + "\r\n", " " + std::string(73, 'y')},
             {"Hi\r\n * Prog * no tear line\r\n", std::nullopt},
             {"Hi\r\n----\r\n * Prog * tag\r\n", std::nullopt},
             // The very last line is never taken for the tear line.
             {"Hi\r\n---", std::nullopt},
             {"Hi\r\n---\r\n * Prog * first\r\n---\r\n * Prog * second\r\n", " first"},
         })
        EXPECT_EQ(falvor::stealTagLine(c.message), c.tag) << c.message;
}

TEST(RandomTagLine, UniformBelowTheCount)
{
    std::vector<std::size_t> bounds;
    // Records every bound it is asked for and always answers 2.
    const falvor::RandomSource scripted = [&](std::size_t bound) {
        bounds.push_back(bound);
        return std::size_t{2};
    };
    EXPECT_EQ(falvor::randomTagLine(5, scripted), 2u);
    // With a count of 0 the source is never called, so only the bound 5 is recorded.
    EXPECT_EQ(falvor::randomTagLine(0, scripted), std::nullopt);
    EXPECT_EQ(bounds, std::vector<std::size_t>{5});

    const auto system = falvor::systemRandom();
    std::vector<int> seen(3);
    // 300 draws below 3 must hit each value at least once.
    for (int i = 0; i < 300; ++i)
        ++seen.at(*falvor::randomTagLine(3, system));
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(RubberStamp, EmptyStampAsksFirst)
{
    EXPECT_EQ(falvor::rubberStampInsertion(""), std::nullopt);
    EXPECT_EQ(falvor::rubberStampInsertion("Stamp\r\nline"), "Stamp\r\nline");
}

} // namespace
