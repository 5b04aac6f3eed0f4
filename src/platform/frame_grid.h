// The refreshes of a screen whose clock the program cannot see, as a grid of
// its refresh period laid from the start: one Reloj tick and its frame a grid
// point, so a late refresh does not move the ones after it and is one tick,
// not a burst. An input's frame goes out at once, at most one a period: a
// flood of input shows on the grid.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace velkor {

// The refresh period of a screen that reports `hz`; a rate that cannot be a
// screen's (none, 0, NaN, below 1 or above 1000 Hz) is taken as 60 Hz.
std::chrono::nanoseconds RefreshPeriod(double hz);

class FrameGrid {
public:
    using Time = std::chrono::nanoseconds;  // since the grid was laid

    explicit FrameGrid(Time period) : period_(period) {}

    // t has reached a grid point that no refresh took.
    bool Due(Time t) const { return Missed(t) > 0; }
    // How many grid points up to t no refresh took.
    std::int64_t Missed(Time t) const { return PointAt(t) - taken_; }
    // The refresh run at t takes the grid point at or before it; a point
    // passed while it was late is not made up.
    void Take(Time t);
    // When the next grid point is.
    Time Next() const { return origin_ + (taken_ + 1) * period_; }
    // An input at t changed the picture: true when its frame goes out now,
    // none having gone out for input within the period before.
    bool InputFrame(Time t);
    // The screen's refresh period changed: the grid goes on from its last
    // point taken, at the new period.
    void SetPeriod(Time period);

private:
    std::int64_t PointAt(Time t) const { return (t - origin_) / period_; }

    Time period_;
    Time origin_{0};          // grid point 0
    std::int64_t taken_ = 0;  // the last grid point a refresh took; 0 is the start's
    std::optional<Time> lastInputFrame_;
};

}  // namespace velkor
