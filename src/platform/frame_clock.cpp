/*
 * Runs input between the refresh already due and its own frame, and picks the clock by platform.
 */
#include "platform/frame_clock.h"

#include "platform/compositor_clock.h"
#include "platform/full_screen.h"
#include "platform/grid_clock.h"

namespace velkor {

void FrameClock::Input(const std::function<bool()>& handle) {
    RunDue();
    // A false from handle means nothing changed, so no frame is requested.
    if (handle()) InputFrame();
}

std::unique_ptr<FrameClock> StartFrameClock(QWidget& window,
                                            std::function<FrameClock::Clock::time_point()> now) {
    if (OnWayland()) return std::make_unique<CompositorClock>(window, std::move(now));
    return std::make_unique<GridClock>(window, std::move(now));
}

}  // namespace velkor
