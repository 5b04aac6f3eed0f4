// The program's rules, one event at a time: what each event asks the window
// to do, the data line switched by Space and by the banner alone, and nothing
// at all once Esc has ended the program.
#include "animation/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "core/random_source.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::ExpectSameView;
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
    {"a letter of the table", [](Program& p, RandomSource&) { return Cuadro_KeyPress(p, 'q'); }},
    {"a key outside the table", [](Program& p, RandomSource&) { return Cuadro_KeyPress(p, '1'); }},
    {"Space", [](Program& p, RandomSource&) { return Cuadro_KeyPress(p, 32); }},
    {"a banner click", [](Program& p, RandomSource&) { return Abajo_Click(p); }},
    {"a left drag", [](Program& p, RandomSource&) { return Cuadro_MouseMove(p, 1, 0, 300, 200); }},
    {"a middle drag",
     [](Program& p, RandomSource&) { return Cuadro_MouseMove(p, 4, 0, 300, 200); }},
    {"a move with no button",
     [](Program& p, RandomSource&) { return Cuadro_MouseMove(p, 0, 0, 300, 200); }},
    {"a Reloj tick", [](Program& p, RandomSource&) { return Reloj_Timer(p); }},
    {"a NuevoTemporal tick", [](Program& p, RandomSource& r) { return NuevoTemporal_Timer(p, r); }},
    {"Esc", [](Program& p, RandomSource&) { return Cuadro_KeyPress(p, 27); }},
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
        {.redraw = true, .writeDataLine = true},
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
        const Reaction r = shown ? Cuadro_KeyPress(p, 32) : Abajo_Click(p);
        EXPECT_TRUE(r.switchDataLine);
        EXPECT_EQ(p.dataLineShown, shown);
    }
}

TEST(Program, AfterEscNothingChanges) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "data line shown" : "data line hidden");
        Program p = Started();
        p.dataLineShown = shown;
        ASSERT_EQ(Cuadro_KeyPress(p, 27), Reaction{.end = true});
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
