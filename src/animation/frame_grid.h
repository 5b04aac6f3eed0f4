// When frames go out, in time since the clocks started. Frames keep to a grid
// of the screen's refresh period laid from the start, one a grid point, so a
// late frame does not move the ones after it. An input that changed the
// picture gets a frame one tick later, which a grid frame may bring.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace velkor {

class FrameGrid {
public:
    using Time = std::chrono::nanoseconds;  // since the clocks started

    explicit FrameGrid(Time period) : period_(period) {}

    Time Period() const { return period_; }

    // A frame is due at t: t has reached a grid point that no frame took, or
    // the time of an input's frame.
    bool Due(Time t) const;
    // A frame went out at t. It takes the grid point at or before t, so a
    // point passed while it was late is not made up, and it stands for an
    // input's frame due by t.
    void Presented(Time t);
    // An input at t changed the picture. Its frame comes one tick later, with
    // the tick after it, at most one such frame a period; later input shows
    // at the next grid point.
    void Input(Time t);
    // When the next frame is due: the next grid point, or an input's frame before it.
    Time Next() const;
    // The screen's refresh period changed: the grid goes on from its last
    // point taken, at the new period.
    void SetPeriod(Time period);

private:
    std::int64_t PointAt(Time t) const { return (t - origin_) / period_; }

    Time period_;
    Time origin_{0};          // grid point 0
    std::int64_t taken_ = 0;  // the last grid point a frame took; 0 is the first frame's
    std::optional<Time> inputFrame_;
    std::optional<Time> lastInput_;  // the last input that got a frame of its own
};

}  // namespace velkor
