#include "animation/frame_grid.h"

#include <algorithm>

#include "animation/due_ticks.h"

namespace velkor {

bool FrameGrid::Due(Time t) const {
    return PointAt(t) > taken_ || (inputFrame_ && t >= *inputFrame_);
}

void FrameGrid::Presented(Time t) {
    taken_ = std::max(taken_, PointAt(t));
    // A frame before the input's tick lacks the data line that tick writes.
    if (inputFrame_ && t >= *inputFrame_) inputFrame_.reset();
}

void FrameGrid::Input(Time t) {
    if (lastInput_ && t - *lastInput_ < period_) return;
    lastInput_ = t;
    // A tick later, so that the data line the tick writes shows with it.
    inputFrame_ = t + std::chrono::milliseconds(DueTicks::kRelojMs);
}

FrameGrid::Time FrameGrid::Next() const {
    const Time point = origin_ + (taken_ + 1) * period_;
    return inputFrame_ ? std::min(point, *inputFrame_) : point;
}

void FrameGrid::SetPeriod(Time period) {
    if (period == period_) return;
    origin_ += taken_ * period_;
    taken_ = 0;
    period_ = period;
}

}  // namespace velkor
