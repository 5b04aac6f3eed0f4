/*
 * Counts the grid points taken and rations input frames, by arithmetic alone.
 */
#include "platform/frame_grid.h"

#include <algorithm>

namespace velkor {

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
    // Needs the old period: 3 points of 10 ms move the origin 30 ms.
    origin_ += taken_ * period_;
    taken_ = 0;
    period_ = period;
}

}  // namespace velkor
