// The storage rules every handler shares: one rounding to single, ties to
// even, and the 16-bit conversion that must never be undefined.
#include "core/single.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "view_checks.h"

namespace velkor {
namespace {

using test::BitsAre;

// Singles carry 24 significant bits, so from 2^24 to 2^25 they stand 2 apart. 16777217 lies midway
// between 16777216 and 16777218 and takes the one whose last bit is 0, bits 0x4B800000; 16777219
// lies midway between 16777218 and 16777220 and goes up to 0x4B800002 for the same reason.
TEST(Single, RoundsOnceToNearestTiesToEven) {
    // clang-format off
    const struct {
        const char* name;
        // Held in double so that the rounding under test is the first one: 16777217.25 stored as a
        // single would already be rounded.
        double value;
        // Bits rather than a float, since -0.0 == 0.0 would hide a lost sign.
        std::uint32_t bits;
    } rows[] = {
        {"0.01 to the single below it", 0.01, 0x3C23D70Au},
        {"2^24 + 1 ties down to the even 2^24", 16777217.0, 0x4B800000u},
        {"2^24 + 3 ties up to the even 2^24 + 4", 16777219.0, 0x4B800002u},
        {"just past the tie rounds up", 16777217.25, 0x4B800001u},
        {"negative zero keeps its sign", -0.0, 0x80000000u},
        {"past the single range becomes infinity", 1e39, 0x7F800000u},
        {"past the negative range becomes -infinity", -1e39, 0xFF800000u},
        {"below the smallest denormal's half goes to zero", 1e-46, 0x00000000u},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(BitsAre, Single(row.value), row.bits);
    }
}

TEST(ToInt16, RoundsHalfToEvenAndSaturates) {
    // clang-format off
    const struct {
        const char* name;
        double value;
        std::int16_t expected;
    } rows[] = {
        {"10.5 to 10", 10.5, 10},
        {"11.5 to 12", 11.5, 12},
        {"-0.5 to 0", -0.5, 0},
        {"-1.5 to -2", -1.5, -2},
        {"10.4999 to 10", 10.4999, 10},
        {"whole numbers unchanged", 200, 200},
        {"the largest 16-bit value", 32767, 32767},
        {"32767.5 would be 32768: stays at the largest", 32767.5, 32767},
        {"far above: the largest", 40000, 32767},
        {"-32768.5 ties to the even -32768", -32768.5, -32768},
        {"far below: the smallest", -1e9, -32768},
        {"past any integer type", 1e30, 32767},
        {"infinity", std::numeric_limits<double>::infinity(), 32767},
        {"-infinity", -std::numeric_limits<double>::infinity(), -32768},
        {"NaN gives 0", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToInt16(row.value), row.expected);
    }
}

// The previous pointer Y: wide enough for any screen in twips.
TEST(ToInt32, RoundsHalfToEvenAndSaturates) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // clang-format off
    const struct {
        const char* name;
        // A double holds every 32-bit integer and its halves exactly, so 2147483646.5 reaches the
        // function as a true tie. As a single it would already be 2^31.
        double value;
        std::int32_t expected;
    } rows[] = {
        {"10.5 to 10", 10.5, 10},
        {"11.5 to 12", 11.5, 12},
        {"-1.5 to -2", -1.5, -2},
        {"past 16 bits: 3400 pixels in twips", 51000, 51000},
        {"the largest 32-bit value", 2147483647, kMax},
        {"2147483646.5 ties to the even 2147483646", 2147483646.5, 2147483646},
        {"2147483647.5 would be 2^31: stays at the largest", 2147483647.5, kMax},
        {"-2147483648.5 ties to the even -2^31", -2147483648.5, kMin},
        {"far above: the largest", 1e10, kMax},
        {"far below: the smallest", -1e10, kMin},
        {"the single range", 3.4028234663852886e38, kMax},
        {"infinity", std::numeric_limits<double>::infinity(), kMax},
        {"-infinity", -std::numeric_limits<double>::infinity(), kMin},
        {"NaN gives 0", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToInt32(row.value), row.expected);
    }
}

}  // namespace
}  // namespace velkor
