// Extremes: fields at the edge of the single range and where single sums stop
// changing, a negative increment, and a drag that leaves the screen and goes
// beyond what a 32-bit Y can hold. Nothing may crash, and every field must
// end where the rules put it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "controls/drag.h"
#include "event_model.h"
#include "float_bits.h"
#include "view_fields.h"

namespace {

using storm::Event;
using velkor::ViewState;
using velkor::test::Bits;

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

Event Key(char c) {
    return {Event::Kind::Key, static_cast<std::int16_t>(c), 0, 0, 0, 0};
}
Event Move(std::int16_t button, float x, float y) {
    return {Event::Kind::Move, 0, button, 0, x, y};
}
Event Tick() {
    return {Event::Kind::Tick, 0, 0, 0, 0, 0};
}

// As if NuevoTemporal had chosen this axis.
void SetAxis(storm::World& world, std::int16_t eje) {
    ASSERT_EQ(world.Apply({Event::Kind::Choice, 0, 0, 0, 0, 0}), std::nullopt);
    world.Vista().Eje = eje;
}

// Every kind of event once: each key of the table and a few others, a tick on
// each axis, and a move in each of the nine directions with each button combination.
void EveryEvent(storm::World& world) {
    for (const velkor::KeyCommand& k : storm::kTableKeys)
        ASSERT_EQ(world.Apply(Key(k.code)), std::nullopt) << "key " << k.name;
    for (const char c : std::string_view(" 7\r"))
        ASSERT_EQ(world.Apply(Key(c)), std::nullopt) << "key " << c;
    for (const std::int16_t eje : {1, 4, 8}) {
        SetAxis(world, eje);
        ASSERT_EQ(world.Apply(Tick()), std::nullopt);
    }
    for (std::int16_t button = 0; button <= 7; ++button)
        for (const float dx : {-30.0f, 0.0f, 30.0f})
            for (const float dy : {-30.0f, 0.0f, 30.0f}) {
                const ViewState& v = world.Vista();
                const float x = v.XAnterior.value_or(0) + dx, y = float(v.YAnterior) + dy;
                ASSERT_EQ(world.Apply(Move(button, x, y)), std::nullopt) << "button " << button;
            }
}

TEST(Extremes, FieldsAtTheSingleRangeBreakNothing) {
    for (const auto& [name, field] : velkor::test::kSteeredFields)
        for (const float value : {1e38f, -1e38f, kMax, -kMax}) {
            SCOPED_TRACE(testing::Message() << name << " = " << value);
            storm::World world;
            world.Vista().*field = value;
            EveryEvent(world);
        }
    // Everything far out at once.
    storm::World world;
    ViewState& v = world.Vista();
    v.MX = v.MY = v.MZ = v.D = v.R1 = v.R2 = v.R3 = 1e38f;
    v.N = -1e38f;
    EveryEvent(world);
}

// Single sums that no longer change the field, next to steps that still do.
TEST(Extremes, SumsStopChangingWhereTheStepIsBelowHalfAUnit) {
    struct Row {
        const char* name;
        float ViewState::*field;
        float start;
        Event event;
        std::int16_t eje;
        float expected;
        float N = 0.01f;
    } rows[] = {
        {"D 2^27, D", &ViewState::D, 134217728.0f, Key('D'), 0, 134217728.0f},
        {"D 2^26, D rounds up to the next unit", &ViewState::D, 67108864.0f, Key('D'), 0,
         67108872.0f},
        {"N 2^18, e", &ViewState::N, 262144.0f, Key('e'), 0, 262144.0f},
        {"R2 2^17, a tick of 0.01", &ViewState::R2, 131072.0f, Tick(), 4, 131072.015625f},
        {"R1 2^19, a right drag to the right", &ViewState::R1, 524288.0f, Move(2, 100, 0), 0,
         524288.0f},
        {"MZ 2^25, both buttons up", &ViewState::MZ, 33554432.0f, Move(3, 0, -100), 0, 33554432.0f},
        {"MZ 2^24, both buttons up", &ViewState::MZ, 16777216.0f, Move(3, 0, -100), 0, 16777218.0f},
        {"R1 the largest single, a tick of the largest single", &ViewState::R1, kMax, Tick(), 0,
         kInf, kMax},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        storm::World world;
        ViewState& v = world.Vista();
        v.N = row.N;
        v.*row.field = row.start;
        if (row.eje) SetAxis(world, row.eje);
        ASSERT_EQ(world.Apply(row.event), std::nullopt);
        EXPECT_EQ(Bits(v.*row.field), Bits(row.expected)) << v.*row.field;
    }
}

// A sum past the single range is an infinite angle: its sine is not a number,
// so every point of the frame is skipped and nothing is drawn, frame after frame.
TEST(Extremes, AnInfiniteAngleDrawsAnEmptyFrame) {
    storm::World world;
    ViewState& v = world.Vista();
    v.R1 = kMax, v.N = kMax;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(world.Apply(Tick()), std::nullopt);
    EXPECT_EQ(v.R1, kInf);
    for (const velkor::FrameOp& op : world.Cuadro().Ops()) EXPECT_TRUE(std::isnan(op.x));
    EXPECT_EQ(world.Pixels().count, 0u);
    ASSERT_EQ(world.Apply(Key('w')), std::nullopt);  // infinity less a finite step stays infinite
    EXPECT_EQ(v.R1, kInf);
}

TEST(Extremes, ANegativeIncrementTurnsBackwards) {
    storm::World world;
    ViewState& v = world.Vista();
    ASSERT_EQ(world.Apply(Key('E')), std::nullopt);
    ASSERT_EQ(world.Apply(Key('E')), std::nullopt);
    EXPECT_LT(v.N, 0);
    for (const std::int16_t eje : {1, 5, 10}) {
        SetAxis(world, eje);
        const ViewState before = v;
        ASSERT_EQ(world.Apply(Tick()), std::nullopt);
        EXPECT_LT(v.R1 + v.R2 + v.R3, before.R1 + before.R2 + before.R3) << "Eje " << eje;
    }
    // Keys step the angles by that same negative N: w now raises R1.
    const float r1 = v.R1;
    ASSERT_EQ(world.Apply(Key('w')), std::nullopt);
    EXPECT_GT(v.R1, r1);
}

// A left-button drag that leaves the screen: each move is one step, however far
// it went, and a Y past 32 bits leaves the nearest 32-bit value as the previous Y.
TEST(Extremes, ADragOffTheScreenStepsOnceAMoveAndSaturatesThePreviousY) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        float x, y;
        std::uint8_t direccion;
        std::int32_t yAnterior;
        float mx, my;  // after the move, from -75 and -75
    } moves[] = {
        {3000, 3000, 3, 3000, -77, -77},     // down and right
        {3000, 40000, 2, 40000, -77, -79},   // down, past 16 bits: kept whole
        {3000, 39000, 8, 39000, -77, -77},   // and up from there
        {3000, 3e9f, 2, kMax, -77, -79},     // down, beyond 32 bits
        {3000, 3e9f, 2, kMax, -77, -81},     // the same Y again: still beyond the saturated one
        {-1e6f, -5e9f, 7, kMin, -75, -79},   // far up and left, off the screen
        {-1e6f, -4e9f, 8, kMin, -75, -77},   // lower than the last Y, yet above the saturated one
        {-3e38f, 3e38f, 1, kMax, -73, -79},  // to the ends of the single range
    };
    storm::World world;
    const ViewState& v = world.Vista();
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "move to (" << m.x << ", " << m.y << ")");
        ASSERT_EQ(world.Apply(Move(velkor::kLeftButton, m.x, m.y)), std::nullopt);
        EXPECT_EQ(v.Direccion, m.direccion);
        EXPECT_EQ(v.YAnterior, m.yAnterior);
        EXPECT_EQ(Bits(*v.XAnterior), Bits(m.x));
        EXPECT_EQ(v.MX, m.mx);
        EXPECT_EQ(v.MY, m.my);
    }
}

}  // namespace
