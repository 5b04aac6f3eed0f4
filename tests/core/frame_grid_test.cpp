// Frames on the refresh grid: one a grid point, the phase kept from the
// start whatever a late frame does, and an input's frame one tick after it,
// or with a grid frame from then on, at most one a period.
#include "animation/frame_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace velkor {
namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// 60 Hz as the window works it out: a second over 60, cut to whole nanoseconds.
constexpr nanoseconds kP = 16'666'666ns;

TEST(FrameGrid, FramesKeepThePhaseOfTheStart) {
    struct Step {
        nanoseconds at;
        enum { Check, Present, Input } what;
        bool due;          // for Check: a frame is due at `at`
        nanoseconds next;  // after the step
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        {"due at the grid point, not a nanosecond before",
         {{kP - 1ns, Step::Check, false, kP}, {kP, Step::Check, true, kP}}},
        {"a frame 0.9 ms late: the next still on the grid",
         {{kP + 900'000ns, Step::Present, false, 2 * kP},
          {2 * kP - 1ns, Step::Check, false, 2 * kP}}},
        {"a frame late by more than a period: one frame, the passed point not made up",
         {{2 * kP + 5ms, Step::Present, false, 3 * kP},
          {3 * kP - 1ns, Step::Check, false, 3 * kP}}},
        {"a second frame at the same grid point is not due",
         {{kP, Step::Present, false, 2 * kP}, {kP + 10ms, Step::Check, false, 2 * kP}}},
        {"an input's frame a tick later, then the grid again",
         {{5ms, Step::Input, false, 6ms},
          {6ms - 1ns, Step::Check, false, 6ms},
          {6ms, Step::Check, true, 6ms},
          {6ms, Step::Present, false, kP},
          {kP, Step::Check, true, kP}}},
        {"a second input within a period waits for the grid",
         {{5ms, Step::Input, false, 6ms},
          {6ms, Step::Present, false, kP},
          {5ms + kP - 1ns, Step::Input, false, kP},
          {kP, Step::Present, false, 2 * kP},
          {5ms + kP, Step::Input, false, 6ms + kP}}},
        {"an input less than a tick before the grid point: its frame after the grid's",
         {{kP - 500'000ns, Step::Input, false, kP},
          {kP, Step::Present, false, kP + 500'000ns},
          {kP + 500'000ns, Step::Check, true, kP + 500'000ns},
          {kP + 500'000ns, Step::Present, false, 2 * kP}}},
        {"a late input frame past a grid point takes that point too",
         {{kP - 100'000ns, Step::Input, false, kP}, {kP + 2ms, Step::Present, false, 2 * kP}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FrameGrid g(kP);
        for (const Step& s : row.steps) {
            SCOPED_TRACE(testing::Message() << "at " << s.at.count() << " ns");
            switch (s.what) {
                case Step::Check: EXPECT_EQ(g.Due(s.at), s.due); break;
                case Step::Present: g.Presented(s.at); break;
                case Step::Input: g.Input(s.at); break;
            }
            EXPECT_EQ(g.Next().count(), s.next.count());
        }
    }
}

TEST(FrameGrid, ANewPeriodGoesOnFromTheLastPointTaken) {
    FrameGrid g(kP);
    g.Presented(3 * kP + 2ms);
    constexpr nanoseconds k144 = 6'944'444ns;
    g.SetPeriod(k144);
    EXPECT_EQ(g.Period(), k144);
    EXPECT_EQ(g.Next(), 3 * kP + k144);
    EXPECT_FALSE(g.Due(3 * kP + k144 - 1ns));
    g.Presented(3 * kP + 2 * k144 + 1ms);
    EXPECT_EQ(g.Next(), 3 * kP + 3 * k144);
    // The same period again changes nothing.
    g.SetPeriod(k144);
    EXPECT_EQ(g.Next(), 3 * kP + 3 * k144);
}

}  // namespace
}  // namespace velkor
