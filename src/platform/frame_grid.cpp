/*
 * Does the grid's arithmetic on times handed in; it reads no clock itself.
 */
#include "platform/frame_grid.h"

#include <algorithm>

namespace velkor {

std::chrono::nanoseconds RefreshPeriod(double hz) {
    const std::chrono::duration<double> period(1 / (hz >= 1 && hz <= 1000 ? hz : 60));
    return std::chrono::duration_cast<std::chrono::nanoseconds>(period);
}

void FrameGrid::Take(Time t) {
    taken_ = std::max(taken_, PointAt(t));
}

bool FrameGrid::InputFrame(Time t) {
    if (lastInputFrame_ && t - *lastInputFrame_ < period_) return false;
    lastInputFrame_ = t;
    return true;
}

void FrameGrid::SetPeriod(Time period) {
    if (period == period_) return;
    // Uses the old period_, so it comes first: 3 points of 10 ms put origin_ at 30 ms, and a 20 ms
    // period makes Next() 50 ms.
    origin_ += taken_ * period_;
    taken_ = 0;
    period_ = period;
}

}  // namespace velkor
