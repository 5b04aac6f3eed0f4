// The period of a screen's reported rate, 60 Hz where it cannot be one;
// refreshes on the grid: one a grid point, the phase kept from the start
// whatever a late refresh does, a new period from the last point taken, and
// an input's frame at once, at most one a period.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "platform/frame_grid.h"

namespace velkor {
namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// 60 Hz as the window works it out: a second over 60, cut to whole nanoseconds.
constexpr nanoseconds kP = 16'666'666ns;

TEST(FrameGrid, ThePeriodOfAReportedRate) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const struct {
        double hz;
        nanoseconds period;
    } rows[] = {
        {60, kP},      {144, 6'944'444ns}, {59.94, 16'683'350ns}, {1, 1s},
        {1000, 1ms},   {0, kP},            {nan, kP},             {-60, kP},
        {0.999, kP},   {1000.001, kP},     {240'000, kP},         {inf, kP},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hz << " Hz");
        EXPECT_EQ(RefreshPeriod(row.hz).count(), row.period.count());
    }
}

TEST(FrameGrid, RefreshesKeepThePhaseOfTheStart) {
    struct Step {
        nanoseconds at;
        enum { Check, Take } what;
        bool due;          // for Check: a refresh is due at `at`
        nanoseconds next;  // after the step
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        {"due at the grid point, not a nanosecond before",
         {{kP - 1ns, Step::Check, false, kP}, {kP, Step::Check, true, kP}}},
        {"a refresh 0.9 ms late: the next still on the grid",
         {{kP + 900'000ns, Step::Take, false, 2 * kP}, {2 * kP - 1ns, Step::Check, false, 2 * kP}}},
        {"late by more than a period: one refresh, the passed point not made up",
         {{2 * kP + 5ms, Step::Take, false, 3 * kP},
          {2 * kP + 5ms, Step::Check, false, 3 * kP},
          {3 * kP - 1ns, Step::Check, false, 3 * kP}}},
        {"a stall of a second: still one refresh",
         {{1s, Step::Take, false, 61 * kP}, {1s + 1ms, Step::Check, false, 61 * kP}}},
        {"a second refresh at the same grid point is not due",
         {{kP, Step::Take, false, 2 * kP}, {kP + 10ms, Step::Check, false, 2 * kP}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FrameGrid g(kP);
        for (const Step& s : row.steps) {
            SCOPED_TRACE(testing::Message() << "at " << s.at.count() << " ns");
            if (s.what == Step::Check)
                EXPECT_EQ(g.Due(s.at), s.due);
            else
                g.Take(s.at);
            EXPECT_EQ(g.Next().count(), s.next.count());
        }
    }
}

TEST(FrameGrid, ANewPeriodGoesOnFromTheLastPointTaken) {
    FrameGrid g(kP);
    g.Take(3 * kP + 2ms);
    constexpr nanoseconds k144 = 6'944'444ns;
    g.SetPeriod(k144);
    EXPECT_EQ(g.Next(), 3 * kP + k144);
    EXPECT_FALSE(g.Due(3 * kP + k144 - 1ns));
    EXPECT_TRUE(g.Due(3 * kP + k144));
    g.Take(3 * kP + 2 * k144 + 1ms);
    EXPECT_EQ(g.Next(), 3 * kP + 3 * k144);
    // The same period again changes nothing.
    g.SetPeriod(k144);
    EXPECT_EQ(g.Next(), 3 * kP + 3 * k144);
}

TEST(FrameGrid, AnInputFrameAtOnceAtMostOneAPeriod) {
    const struct {
        nanoseconds at;
        bool now;
    } inputs[] = {
        {5ms, true},   // the first at once
        {5ms, false},  // a second at the same moment waits for the grid
        {5ms + kP - 1ns, false},
        {5ms + kP, true},  // a period on, at once again
        {10s, true},
    };
    FrameGrid g(kP);
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << "at " << in.at.count() << " ns");
        EXPECT_EQ(g.InputFrame(in.at), in.now);
    }
    EXPECT_EQ(g.Next(), kP) << "input takes no grid point";
}

}  // namespace
}  // namespace velkor
