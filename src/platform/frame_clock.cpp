/*
 * Picks the clock for the window's frames once, by the platform Qt runs on.
 */
#include "platform/frame_clock.h"

#include "platform/compositor_clock.h"
#include "platform/full_screen.h"
#include "platform/grid_clock.h"

namespace velkor {

std::unique_ptr<FrameClock> StartFrameClock(QWidget& window,
                                            std::function<FrameClock::Clock::time_point()> now,
                                            std::function<void()> tick) {
    // now is left out here: refreshes come from the compositor, with a timer as fallback.
    if (OnWayland()) return std::make_unique<CompositorClock>(window, std::move(tick));
    return std::make_unique<GridClock>(window, std::move(now), std::move(tick));
}

}  // namespace velkor
