// The frame clock where no display clock reaches the window (X11, offscreen):
// a timer on the grid of the screen's refresh period (see frame_clock.h).
#pragma once

#include "platform/deadline_timer.h"
#include "platform/frame_clock.h"
#include "platform/frame_grid.h"
#include "platform/window_frames.h"

namespace velkor {

class GridClock : public FrameClock {
public:
    GridClock(QWidget& window, std::function<Clock::time_point()> now);

    void RunDue() override;
    void End() override;

protected:
    void InputFrame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameGrid::Time SinceStart() const { return now_() - start_; }
    void Beat();
    // The tick of the grid point reached and its frame.
    void Refresh();
    // Every tick of the grid points passed while asleep, in one go.
    void CatchUp();
    void ArmNext();

    std::function<Clock::time_point()> now_;
    WindowFrames frames_;
    Clock::time_point start_;
    FrameGrid grid_;
    DeadlineTimer beat_;
    bool asleep_ = false;  // a beat found the window not shown: no beat is armed
    bool ended_ = false;
};

}  // namespace velkor
