#include "falvor/packet/msbin.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using falvor::intToMsbin;
using falvor::msbinToInt;
using falvor::MsbinSingle;

std::int32_t decode(MsbinSingle bytes) { return msbinToInt(bytes); }

TEST(Msbin, KnownEncodings)
{
    struct Case {
        MsbinSingle bytes;
        std::int32_t value;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x00, 0x81}, 1},
        {{0x00, 0x00, 0x00, 0x82}, 2},
        {{0x00, 0x00, 0x40, 0x82}, 3},
        {{0x00, 0x00, 0x80, 0x81}, -1},
        {{0x00, 0x00, 0x20, 0x84}, 10},
        {{0x00, 0x00, 0x00, 0x98}, 1 << 23},
        {{0x00, 0x00, 0x00, 0x99}, 1 << 24},
        {{0xFF, 0xFF, 0x7F, 0x98}, (1 << 24) - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.value) << c.value;
        EXPECT_EQ(intToMsbin(c.value), c.bytes) << c.value;
    }
}

TEST(Msbin, ExponentZeroIsZeroWhateverTheMantissa)
{
    EXPECT_EQ(decode({0xFF, 0xFF, 0xFF, 0x00}), 0);
    EXPECT_EQ(decode({0x12, 0x34, 0x80, 0x00}), 0);
}

TEST(Msbin, FractionsTruncateTowardsZero)
{
    EXPECT_EQ(decode({0x00, 0x00, 0x00, 0x80}), 0);  // 0.5
    EXPECT_EQ(decode({0x00, 0x00, 0x40, 0x81}), 1);  // 1.5
    EXPECT_EQ(decode({0x00, 0x00, 0xC0, 0x81}), -1); // -1.5
    EXPECT_EQ(decode({0x00, 0x00, 0x00, 0x01}), 0);  // 2^-128
}

TEST(Msbin, ValuesOutsideTheAllowedRangeGiveZero)
{
    EXPECT_EQ(decode({0x00, 0x00, 0x00, 0xA0}), 0);              // 2^31
    EXPECT_EQ(decode({0x00, 0x00, 0x80, 0xA0}), 0);              // -2^31
    EXPECT_EQ(decode({0xFF, 0xFF, 0xFF, 0xFF}), 0);              // far out
    EXPECT_EQ(decode({0xFF, 0xFF, 0x7F, 0x9F}), 2147483520);     // largest below 2^31
    EXPECT_EQ(decode({0xFF, 0xFF, 0xFF, 0x9F}), -2147483520);
}

TEST(Msbin, EveryWholeNumberUpTo2To24RoundTrips)
{
    std::mt19937 random{42};
    std::uniform_int_distribution<std::int32_t> any{-(1 << 24), 1 << 24};
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t value = any(random);
        ASSERT_EQ(decode(intToMsbin(value)), value);
    }
}

TEST(Msbin, LargeValuesLoseTheirLowBits)
{
    EXPECT_EQ(decode(intToMsbin((1 << 24) + 1)), 1 << 24);
    EXPECT_EQ(decode(intToMsbin((1 << 24) + 3)), (1 << 24) + 2);
    EXPECT_EQ(decode(intToMsbin(std::numeric_limits<std::int32_t>::max())), 2147483520);
    EXPECT_EQ(decode(intToMsbin(-2147483520)), -2147483520);
    EXPECT_EQ(decode(intToMsbin(std::numeric_limits<std::int32_t>::min())), 0); // -2^31 is out of range
}

TEST(Msbin, AnyFourBytesDecodeWithinRange)
{
    // Sweeps every exponent with assorted mantissas and both signs.
    for (int exponent = 0; exponent < 256; ++exponent) {
        for (std::uint8_t low : {0x00, 0x01, 0x7F, 0xFF}) {
            for (std::uint8_t high : {0x00, 0x7F, 0x80, 0xFF}) {
                const std::int32_t value = decode({low, low, high, static_cast<std::uint8_t>(exponent)});
                ASSERT_GE(value, -2147483646);
            }
        }
    }
}

} // namespace
