// The two clocks: every Reloj tick adds N to the one angle Eje selects, as an
// exact single sum, also when many are run in one go; every NuevoTemporal
// tick turns a draw into Eje 1 to 10.
#include "animation/clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/random_source.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::ExpectSameView;
using test::FromBits;
using test::StartView;

TEST(RelojTimer, EjeChoosesExactlyOneAngle) {
    // The start angles plus the start N, each an exact single sum rounded once.
    constexpr std::uint32_t kR1 = 0x40B62E9Du, kR2 = 0x40C961D0u, kR3 = 0x40B9D956u;
    // clang-format off
    const struct {
        std::int16_t Eje;
        float ViewState::*field;
        std::uint32_t bits;
    } rows[] = {
        {-32768, &ViewState::R1, kR1}, {0, &ViewState::R1, kR1},  {1, &ViewState::R1, kR1},
        {2, &ViewState::R1, kR1},      {3, &ViewState::R2, kR2},  {4, &ViewState::R2, kR2},
        {5, &ViewState::R2, kR2},      {6, &ViewState::R3, kR3},  {7, &ViewState::R3, kR3},
        {8, &ViewState::R3, kR3},      {9, &ViewState::R3, kR3},  {10, &ViewState::R3, kR3},
        {32767, &ViewState::R3, kR3},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "Eje " << row.Eje);
        ViewState v = StartView();
        v.Eje = row.Eje;
        ViewState expected = v;
        expected.*row.field = FromBits(row.bits);
        Turn(v);
        ExpectSameView(v, expected);
    }
}

TEST(RelojTimer, StepIsTheSingleSumOfNAndTheAngle) {
    // clang-format off
    const struct {
        const char* name;
        std::uint32_t N, R1, after;
    } rows[] = {
        {"N 0 changes nothing", 0x00000000u, 0x40B5DCB1u, 0x40B5DCB1u},
        {"negative N lowers the angle", 0xBC23D70Au, 0x40B5DCB1u, 0x40B58AC5u},
        // Half a step of the single grid at 2^18 is 2^-6, more than 0.01.
        {"at 2^18 the angle no longer moves", 0x3C23D70Au, 0x48800000u, 0x48800000u},
        {"at 2^17 it still does, by a whole 2^-6", 0x3C23D70Au, 0x48000000u, 0x48000001u},
        {"a growing angle is never wrapped", 0x3C23D70Au, 0x40C90FE4u, 0x40C961D0u},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        v.N = FromBits(row.N);
        v.R1 = FromBits(row.R1);
        ViewState expected = v;
        expected.R1 = FromBits(row.after);
        Turn(v);
        ExpectSameView(v, expected);
    }
}

// Ticks that fell due while no refresh came are run in one go: the angle
// must hold the bits of as many single ticks, each sum rounded on its own
// (their total, added once, would round otherwise). A run of any length ends
// once a sum leaves the angle as it was.
TEST(RelojTimer, ManyTicksInOneGoAreThatManyTicks) {
    // clang-format off
    const struct {
        const char* name;
        std::uint32_t N, R1;
        std::int16_t Eje;
        std::int64_t times;
    } rows[] = {
        {"none", 0x3C23D70Au, 0x40B5DCB1u, 0, 0},
        {"one", 0x3C23D70Au, 0x40B5DCB1u, 0, 1},
        {"a minute at 60 Hz, by R1", 0x3C23D70Au, 0x40B5DCB1u, 2, 3600},
        {"a minute at 60 Hz, by R3", 0x3C23D70Au, 0x40B5DCB1u, 7, 3600},
        {"a negative N across zero", 0xBC23D70Au, 0x3F800000u, 0, 250},
        {"an N residue of -2.2E-10", 0xAF75C290u, 0x40B5DCB1u, 0, 5000},
        {"N 0", 0x00000000u, 0x40B5DCB1u, 0, 1'000'000'000'000},
        // 2^17 still moves by 2^-6 a tick and 2^18 no longer: days of ticks
        // end where that many single ticks would stand.
        {"into the standstill at 2^18", 0x3C23D70Au, 0x487FFF00u, 0, 1'000'000'000'000},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        v.N = FromBits(row.N);
        v.R1 = v.R2 = v.R3 = FromBits(row.R1);
        v.Eje = row.Eje;
        ViewState ticked = v;
        for (std::int64_t i = 0; i < row.times; ++i) {
            const ViewState before = ticked;
            Turn(ticked);
            if (test::Bits(ticked.*TurnedAngle(v.Eje)) == test::Bits(before.*TurnedAngle(v.Eje)))
                break;  // and so would every tick after
        }
        Turn(v, row.times);
        ExpectSameView(v, ticked);
    }
}

TEST(NuevoTemporalTimer, DrawBecomesEjeOneToTen) {
    // clang-format off
    const struct {
        const char* name;
        std::uint32_t draw;
        std::int16_t Eje;
    } rows[] = {
        {"0 gives 1", 0x00000000u, 1},
        {"2^-24 gives 1", 0x33800000u, 1},
        {"0.1f, a little above 0.1, gives 2", 0x3DCCCCCDu, 2},
        {"0.5 gives 6", 0x3F000000u, 6},
        {"0.7f, a little below 0.7, gives 7", 0x3F333333u, 7},
        {"0.9f, a little below 0.9, gives 9", 0x3F666666u, 9},
        // Ten times it is 9.9999994: never rounded up to 10 before the whole part.
        {"the largest single below 1 gives 10, never 11", 0x3F7FFFFFu, 10},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        ViewState expected = v;
        expected.Eje = row.Eje;
        ChooseAxis(v, FromBits(row.draw));
        ExpectSameView(v, expected);
    }
}

TEST(RandomSource, DrawsStayInTheUnitIntervalAndRepeatForASeed) {
    RandomSource a(43200.25f), b(43200.25f), c(43200.5f);
    bool differs = false;
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float r = a.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ASSERT_EQ(test::Bits(r), test::Bits(b.Next())) << "draw " << i;
        differs |= r != c.Next();
        ViewState v;
        ChooseAxis(v, r);
        ASSERT_GE(v.Eje, 1);
        ASSERT_LE(v.Eje, 10);
        ++counts[static_cast<std::size_t>(v.Eje - 1)];
    }
    EXPECT_TRUE(differs) << "a seed a quarter second later gives another sequence";
    // Each value of Eje about one draw in ten (five standard deviations).
    for (int n : counts) {
        EXPECT_GT(n, kDraws / 10 - 475);
        EXPECT_LT(n, kDraws / 10 + 475);
    }

    // Seeding again restarts the sequence.
    RandomSource d(1.0f);
    const float first = d.Next();
    d.Next();
    d.Seed(1.0f);
    EXPECT_EQ(test::Bits(d.Next()), test::Bits(first));
}

}  // namespace
}  // namespace velkor
