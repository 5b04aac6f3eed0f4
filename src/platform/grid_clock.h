// The frame clock where no display clock reaches the window (X11, offscreen):
// a timer on the grid of the screen's refresh period (see frame_clock.h).
#pragma once

#include <QTimer>

#include "platform/frame_clock.h"
#include "platform/frame_grid.h"
#include "platform/window_frames.h"

namespace velkor {

class GridClock : public FrameClock {
public:
    GridClock(QWidget& window, std::function<Clock::time_point()> now, std::function<void()> tick);

    void BeforeInput() override;
    void AfterInput() override;
    void End() override;

private:
    FrameGrid::Time SinceStart() const { return now_() - start_; }
    void Beat();
    // The tick of the grid point reached and its frame.
    void Refresh();
    void ArmNext();

    std::function<Clock::time_point()> now_;
    std::function<void()> tick_;
    WindowFrames frames_;
    Clock::time_point start_;
    FrameGrid grid_;
    QTimer beat_;
    bool ended_ = false;
};

}  // namespace velkor
