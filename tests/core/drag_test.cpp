// The mouse drag: the keypad-style direction code, and what each button does
// with it. Every move updates the previous position; only buttons 1, 2 and 3
// change the view and ask for a redraw.
#include "controls/drag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "view_checks.h"

namespace velkor {
namespace {

using test::ExpectSameView;
using test::FromBits;
using test::StartView;

// Comparisons <, > and == with a NaN are all false, so no direction matches and the code stays 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The rows add this to the other buttons' values; ApplyMove must then return false, so holding the
// middle button switches off what the left and right buttons do.
constexpr std::int16_t kMiddleButton = 4;

// Y grows downwards, so a larger Y means down. The codes follow from 5 for no motion: 1 less for
// left, 1 more for right, 3 less for down and 3 more for up. Down and left is 5 - 3 - 1 = 1.
TEST(CalcularDireccion, CodesLikeANumericKeypad) {
    // clang-format off
    const struct {
        const char* name;
        float X, Y;
        // Empty stands for no previous move and must compare as 0, which is why (0, 0) against it
        // gives 5 and (300, 200) gives 3.
        std::optional<float> XAnterior;
        // The previous Y is a whole number while Y is a single, so a fractional Y can differ from
        // it without any motion: 10.5 against 10 reads as down.
        std::int32_t YAnterior;
        int code;
    } rows[] = {
        {"down and left", 9, 11, 10, 10, 1},
        {"down", 10, 11, 10, 10, 2},
        {"down and right", 11, 11, 10, 10, 3},
        {"left", 9, 10, 10, 10, 4},
        {"not at all", 10, 10, 10, 10, 5},
        {"right", 11, 10, 10, 10, 6},
        {"up and left", 9, 9, 10, 10, 7},
        {"up", 10, 9, 10, 10, 8},
        {"up and right", 11, 9, 10, 10, 9},
        {"empty previous X counts as 0", 0, 0, std::nullopt, 0, 5},
        {"first move after start", 300, 200, std::nullopt, 0, 3},
        {"-0 equals an empty previous X", -0.0f, 0, std::nullopt, 0, 5},
        {"X compared exactly", 10.000001f, 10, 10, 10, 6},
        {"Y compared with the whole previous Y", 0, 10.5f, 0, 10, 2},
        {"Y just below the previous Y", 0, 9.999999f, 0, 10, 8},
        {"Y up past 16 bits: 3400 pixels in twips", 0, 51000, 0, 51015, 8},
        {"NaN X: no test holds", kNaN, 11, 10, 10, 0},
        {"NaN Y: no test holds", 11, kNaN, 10, 10, 0},
        {"NaN previous X: no test holds", 11, 11, kNaN, 10, 0},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CalcularDireccion(row.X, row.Y, row.XAnterior, row.YAnterior), row.code);
    }
}

// One field a move is expected to change. With a null field there is nothing to change, which is
// the default for rows that need fewer than two.
struct Change {
    float ViewState::*field = nullptr;
    // The field's whole value after the move, not the step: MX going from -75 to -73 is written as
    // 0xC2920000.
    std::uint32_t bits = 0;
};

// The start view after a move at (300, 200): the previous position of a drag.
ViewState At300x200() {
    // Only the previous position differs from the start view, so the test rows can be read as
    // offsets from it: a move to (290, 200) is straight left, code 4.
    ViewState v = StartView();
    v.XAnterior = 300;
    v.YAnterior = 200;
    return v;
}

// Replaces one field bit for bit, for rows whose outcome depends on how a particular starting
// value rounds.
ViewState At300x200With(float ViewState::*field, std::uint32_t bits) {
    ViewState v = At300x200();
    v.*field = FromBits(bits);
    return v;
}

// Each row gives the view before the move and what must differ after it. Left moves MX and MY by
// 2, both buttons move MZ by 2 for each direction, and right turns R1 and R3 by 2/70.
TEST(CuadroMouseMove, ButtonsApplyTheirRules) {
    constexpr std::int16_t kBoth = kLeftButton + kRightButton;
    // clang-format off
    const struct {
        const char* name;
        ViewState before;
        std::int16_t Button, Shift;
        float X, Y;
        // What ApplyMove must return. It goes by the button and not by whether the view changed:
        // the left button with code 5 changes no coordinate and still returns true.
        bool redraw;
        int code;
        std::int32_t YAnterior;
        // A diagonal move with the left or right button changes two fields. In the first row code
        // 3 takes 2 from both MY and MX, so each goes from -75 to -77, 0xC29A0000.
        Change first{}, second{};
    } rows[] = {
        {"first move after start, left button", StartView(), kLeftButton, 0, 300, 200, true, 3,
         200, {&ViewState::MY, 0xC29A0000u}, {&ViewState::MX, 0xC29A0000u}},
        {"modifier keys change nothing", StartView(), kLeftButton, 7, 300, 200, true, 3, 200,
         {&ViewState::MY, 0xC29A0000u}, {&ViewState::MX, 0xC29A0000u}},
        {"left button, left: MX +2", At300x200(), kLeftButton, 0, 290, 200, true, 4, 200,
         {&ViewState::MX, 0xC2920000u}},
        {"left button, up: MY +2", At300x200(), kLeftButton, 0, 300, 190, true, 8, 190,
         {&ViewState::MY, 0xC2920000u}},
        {"left button, no motion: code 5 still redraws", At300x200(), kLeftButton, 0, 300, 200,
         true, 5, 200},
        {"left button, a NaN X: code 0 still redraws", At300x200(), kLeftButton, 0, kNaN, 200,
         true, 0, 200},
        {"both buttons, down and left: MZ -4", At300x200(), kBoth, 0, 290, 210, true, 1, 210,
         {&ViewState::MZ, 0xC3B10000u}},
        {"both buttons, down and right: MZ back where it was", At300x200(), kBoth, 0, 310, 210,
         true, 3, 210},
        {"both buttons, up and right: MZ +4", At300x200(), kBoth, 0, 310, 190, true, 9, 190,
         {&ViewState::MZ, 0xC3AD0000u}},
        {"both buttons, up and left: MZ back where it was", At300x200(), kBoth, 0, 290, 190, true,
         7, 190},
        // Steps of 2 round by themselves to 2^26 + 8 each time; a step of 4
        // at once would tie down to 2^26.
        {"both buttons, down and left at 2^26 + 8: each rule rounds alone",
         At300x200With(&ViewState::MZ, 0x4C800001u), kBoth, 0, 290, 210, true, 1, 210},
        // R1 - 2 / 70 in double, rounded once.
        {"right button straight left, however far: R1 - 2/70", At300x200(), kRightButton, 0, -1e6f,
         200, true, 4, 200, {&ViewState::R1, 0x40B4F2A2u}},
        // With a single 2/70 the difference would be exactly 0.
        {"right button left from the single nearest 2/70",
         At300x200With(&ViewState::R1, 0x3CEA0EA1u), kRightButton, 0, 290, 200, true, 4, 200,
         {&ViewState::R1, 0x2F2F8AF9u}},
        {"right button down: R3 - 2/70", At300x200(), kRightButton, 0, 300, 210, true, 2, 210,
         {&ViewState::R3, 0x40B89D5Bu}},
        {"right button up and right: R1 + 2/70, R3 + 2/70", At300x200(), kRightButton, 0, 310, 190,
         true, 9, 190, {&ViewState::R1, 0x40B6C6C0u}, {&ViewState::R3, 0x40BA7179u}},
        {"no button: nothing but the position", At300x200(), 0, 0, 310, 210, false, 3, 210},
        {"middle button alone", At300x200(), kMiddleButton, 0, 310, 210, false, 3, 210},
        {"middle with left", At300x200(), kMiddleButton + kLeftButton, 0, 310, 210, false, 3, 210},
        {"middle with right", At300x200(), kMiddleButton + kRightButton, 0, 310, 210, false, 3,
         210},
        {"all three", At300x200(), kMiddleButton + kBoth, 0, 310, 210, false, 3, 210},
        // 32 bits hold any screen; a Y past them keeps the nearest 32-bit
        // value and the move still counts.
        {"Y past 16 bits, down: kept whole", At300x200(), kLeftButton, 0, 300, 40000, true, 2,
         40000, {&ViewState::MY, 0xC29A0000u}},
        {"Y far above, within 32 bits", At300x200(), kLeftButton, 0, 300, -1e9f, true, 8,
         -1000000000, {&ViewState::MY, 0xC2920000u}},
        {"Y beyond 32 bits above: the smallest", At300x200(), kLeftButton, 0, 300, -1e10f, true, 8,
         std::numeric_limits<std::int32_t>::min(), {&ViewState::MY, 0xC2920000u}},
        {"Y at the single range: the largest", At300x200(), kLeftButton, 0, 300,
         std::numeric_limits<float>::max(), true, 2, std::numeric_limits<std::int32_t>::max(),
         {&ViewState::MY, 0xC29A0000u}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = row.before;
        // Starts as the same view as v, so a field the row doesn't mention must come through the
        // move unchanged.
        ViewState expected = row.before;
        expected.Direccion = static_cast<std::uint8_t>(row.code);
        // The position is expected to be stored whichever button is down, even where no redraw is
        // asked for. One row stores a NaN, which ExpectSameView can match because it compares
        // bits.
        expected.XAnterior = row.X;
        // Given by the row instead of worked out from Y, because the stored value is rounded and
        // held to 32 bits: -1e10 becomes the smallest 32-bit number.
        expected.YAnterior = row.YAnterior;
        // Rows whose steps cancel name no field. With both buttons, down and right takes 2 from MZ
        // and adds 2, so MZ must end with the bits it began with.
        for (const Change& c : {row.first, row.second})
            if (c.field) expected.*c.field = FromBits(c.bits);

        // The move has to run before the views are compared, since it is this call that changes v.
        EXPECT_EQ(ApplyMove(v, row.Button, row.Shift, row.X, row.Y), row.redraw);
        ExpectSameView(v, expected);
    }
}

// Shows the tie rule through its effect on the next move. Rounding halves away from zero would
// keep 10.5 as 11, and the second move would then read as up instead of down.
TEST(CuadroMouseMove, PreviousYIsRoundedHalfToEven) {
    // clang-format off
    const struct {
        const char* name;
        float Y;
        std::int32_t YAnterior;
        int second;  // code of a second move to the same place
    } rows[] = {
        {"10.5 is kept as 10: the same Y again reads as down", 10.5f, 10, 2},
        {"11.5 is kept as 12: the same Y again reads as up", 11.5f, 12, 8},
        {"a whole Y again reads as no motion", 11, 11, 5},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        // With no button the move asks for no redraw but still records the position. X is 0, equal
        // to the empty previous X, so only Y can affect the code.
        EXPECT_FALSE(ApplyMove(v, 0, 0, 0, row.Y));
        EXPECT_EQ(v.YAnterior, row.YAnterior);
        // ASSERT stops the test here if X was not stored, before the next line reads the optional.
        ASSERT_TRUE(v.XAnterior.has_value());
        EXPECT_EQ(*v.XAnterior, 0.0f);
        // The same place again, now compared with the rounded Y: 10.5 is above 10, giving 2, and
        // 11.5 is below 12, giving 8.
        EXPECT_FALSE(ApplyMove(v, 0, 0, 0, row.Y));
        EXPECT_EQ(v.Direccion, row.second);
    }
}

}  // namespace
}  // namespace velkor
