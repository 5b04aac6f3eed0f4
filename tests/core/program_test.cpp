// The program's rules, one event at a time: what each event asks the window
// to do, the data line switched by Space and by the banner alone, Home's
// start view, the wheel's notches, and nothing at all once Esc has ended the
// program.
#include "rules/program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>

#include "core/random_source.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::BitsAre;
using test::ExpectSameView;
using test::FromBits;
using test::StartView;

Program Started() {
    Program p;
    StartProgram(p);
    return p;
}

// Each event of a user or a clock, as a step of the program.
struct Step {
    const char* name;
    std::function<Reaction(Program&, RandomSource&)> apply;
};

const Step kSteps[] = {
    {"a letter of the table", [](Program& p, RandomSource&) { return OnKey(p, 'q'); }},
    {"a key outside the table", [](Program& p, RandomSource&) { return OnKey(p, '1'); }},
    {"Space", [](Program& p, RandomSource&) { return OnKey(p, 32); }},
    {"a banner click", [](Program& p, RandomSource&) { return OnBannerClick(p); }},
    {"a left drag", [](Program& p, RandomSource&) { return OnPointerMove(p, 1, 0, 300, 200); }},
    {"a middle drag", [](Program& p, RandomSource&) { return OnPointerMove(p, 4, 0, 300, 200); }},
    {"a move with no button",
     [](Program& p, RandomSource&) { return OnPointerMove(p, 0, 0, 300, 200); }},
    {"Home", [](Program& p, RandomSource&) { return OnNamedKey(p, "Home"); }},
    {"F11", [](Program& p, RandomSource&) { return OnNamedKey(p, "F11"); }},
    {"a key with no character outside the table",
     [](Program& p, RandomSource&) { return OnNamedKey(p, "Left"); }},
    {"a wheel notch", [](Program& p, RandomSource&) { return OnWheel(p, 120); }},
    {"half a wheel notch", [](Program& p, RandomSource&) { return OnWheel(p, 60); }},
    {"a Reloj tick", [](Program& p, RandomSource&) { return OnRelojTick(p); }},
    {"Reloj ticks run in one go", [](Program& p, RandomSource&) { return OnRelojTicks(p, 90); }},
    {"no Reloj ticks due", [](Program& p, RandomSource&) { return OnRelojTicks(p, 0); }},
    {"a NuevoTemporal tick", [](Program& p, RandomSource& r) { return OnNuevoTemporalTick(p, r); }},
    {"Esc", [](Program& p, RandomSource&) { return OnKey(p, 27); }},
};

TEST(Program, StartsWithTheStartViewAndTheDataLineHidden) {
    const Program p = Started();
    ExpectSameView(p.vista, StartView());
    EXPECT_FALSE(p.dataLineShown);
    EXPECT_FALSE(p.ended);
}

TEST(Program, EachEventSaysWhatToDo) {
    const Reaction redraw{.redraw = true}, nothing{};
    const Reaction expected[] = {
        redraw,
        redraw,
        {.switchDataLine = true, .redraw = true},
        {.switchDataLine = true, .redraw = true},
        redraw,
        nothing,
        nothing,
        redraw,
        {.switchWindow = true},
        nothing,
        redraw,
        nothing,
        {.redraw = true, .writeDataLine = true},
        {.redraw = true, .writeDataLine = true},
        nothing,
        nothing,
        {.end = true},
    };
    static_assert(std::size(expected) == std::size(kSteps));
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        SCOPED_TRACE(kSteps[i].name);
        Program p = Started();
        RandomSource random;
        EXPECT_EQ(kSteps[i].apply(p, random), expected[i]);
        EXPECT_EQ(p.ended, expected[i].end);
        // From the start, hidden: a switch shows the data line.
        EXPECT_EQ(p.dataLineShown, expected[i].switchDataLine);
    }
}

TEST(Program, EachSwitchOfTheDataLineUndoesTheLast) {
    Program p = Started();
    for (const bool shown : {true, false, true, false}) {
        const Reaction r = shown ? OnKey(p, 32) : OnBannerClick(p);
        EXPECT_TRUE(r.switchDataLine);
        EXPECT_EQ(p.dataLineShown, shown);
    }
}

// After keys and drags, Home puts every field back as at the start but the
// clock's axis, and forgets the drag's last position: the next move is read as
// the first one of a run. The data line stays shown.
TEST(Program, HomePutsTheStartViewBack) {
    Program p = Started();
    for (const char key : {'q', 'A', 'z', 'd', 'w', 'S', 'x', 'e'}) OnKey(p, key);
    OnPointerMove(p, 1, 0, 300, 200);
    OnPointerMove(p, 2, 0, 150, 400);
    OnKey(p, 32);
    p.vista.Eje = 7;
    p.vista.NumCara = 6;  // as a redraw leaves it

    EXPECT_EQ(OnNamedKey(p, "Home"), Reaction{.redraw = true});
    ViewState want = StartView();
    want.Eje = 7;
    ExpectSameView(p.vista, want);
    EXPECT_TRUE(p.dataLineShown);

    Program fresh = Started();
    fresh.vista.Eje = 7;
    for (Program* q : {&p, &fresh}) OnPointerMove(*q, 1, 0, 90, 15);
    ExpectSameView(p.vista, fresh.vista);
    EXPECT_EQ(p.vista.Direccion, 3);  // down and right of (0, 0)
}

// A notch of 120 is one D up or one d down, rounded to single as the keys
// round it; smaller turns add up, either way, and only a whole notch redraws.
TEST(Program, TheWheelStepsTheScaleByNotches) {
    struct Turn {
        int delta;
        bool redraw;
    };
    // clang-format off
    const struct {
        const char* name;
        std::uint32_t before;
        std::initializer_list<Turn> turns;
        std::uint32_t after;
    } rows[] = {
        {"a notch up: 105",                0x42C80000u, {{120, true}},                 0x42D20000u},
        {"a notch down: 95",               0x42C80000u, {{-120, true}},                0x42BE0000u},
        {"two notches at once: 110",       0x42C80000u, {{240, true}},                 0x42DC0000u},
        {"thirds add up to a notch",       0x42C80000u, {{40, false}, {40, false}, {40, true}},
         0x42D20000u},
        {"up and down again: nothing",     0x42C80000u, {{60, false}, {-60, false}, {-59, false}},
         0x42C80000u},
        {"the rest of a flick counts",     0x42C80000u, {{-250, true}, {-110, true}},  0x42AA0000u},
        {"at 2^25 a notch adds 4, as D",   0x4C000000u, {{120, true}},                 0x4C000001u},
        {"from 0 down to -5",              0x00000000u, {{-120, true}},                0xC0A00000u},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Program p = Started();
        p.vista.D = FromBits(row.before);
        ViewState want = p.vista;
        want.D = FromBits(row.after);
        for (const Turn& t : row.turns) EXPECT_EQ(OnWheel(p, t.delta).redraw, t.redraw);
        EXPECT_PRED_FORMAT2(BitsAre, p.vista.D, row.after);
        ExpectSameView(p.vista, want);
    }
}

TEST(Program, AfterEscNothingChanges) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "data line shown" : "data line hidden");
        Program p = Started();
        p.dataLineShown = shown;
        ASSERT_EQ(OnKey(p, 27), Reaction{.end = true});
        const Program ended = p;
        RandomSource random, untouched;
        for (const Step& step : kSteps) {
            SCOPED_TRACE(step.name);
            EXPECT_EQ(step.apply(p, random), Reaction{});
            ExpectSameView(p.vista, ended.vista);
            EXPECT_EQ(p.dataLineShown, shown);
            EXPECT_TRUE(p.ended);
        }
        // Not even the random sequence moved on.
        EXPECT_EQ(random.Next(), untouched.Next());
    }
}

}  // namespace
}  // namespace velkor
