// The storage rules every handler shares: one rounding to single, ties to
// even, and the 16-bit conversion that must never be undefined.
#include "core/single.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "bits.h"

namespace velkor {
namespace {

using test::BitsAre;

TEST(Single, RoundsOnceToNearestTiesToEven) {
    // clang-format off
    const struct {
        const char* name;
        double value;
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

}  // namespace
}  // namespace velkor
