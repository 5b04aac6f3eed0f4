// The clock of the window's frames, chosen at the start by the platform the
// window is shown on; the window does not know which. What holds under both:
// - One tick a refresh. Each refresh of the window's screen runs one Reloj
//   tick, then sends the frame it drew, so every frame shown is one tick on
//   from the last. A late refresh is one tick, not a burst of the ones missed.
// - No refresh, still ticking. While no refresh comes (the window minimised
//   or hidden, a compositor that does not ask) the ticks go on at the last
//   known period with no frames, on a timer, never in a busy loop; the first
//   frame after shows the current view.
// - Input in order. Input is handled at once; a tick already due comes first.
// - Once ended, nothing runs: no tick and no frame.
// What differs:
// - X11 (and Qt's offscreen platform): no display clock reaches a raster
//   window, so the refreshes are a grid of the screen's refresh period laid
//   from the start (FrameGrid), on a timer. The period is read again at every
//   refresh, so a move to another screen or a new mode takes effect from the
//   next one. An input's frame goes out at once, at most one a period besides
//   the grid's; a loop kept busy by input runs the refresh due before each
//   input event, so the screen keeps moving through a backlog.
// - Wayland: the compositor's frame callbacks, through QWindow::requestUpdate.
//   A frame is asked for after each frame sent, and the tick and its frame run
//   when Qt delivers the request, so nothing is sent that the compositor did
//   not ask for. An input's frame goes out with the next refresh.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace velkor {

class FrameClock : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // An input event for the window is about to reach its handler.
    virtual void BeforeInput() = 0;
    // The input just handled changed the picture.
    virtual void AfterInput() = 0;
    virtual void End() = 0;
};

// The clock of window's frames, started now; tick runs one Reloj tick and
// draws its frame. The grid reads the time from now (tests move it by hand).
std::unique_ptr<FrameClock> StartFrameClock(QWidget& window,
                                            std::function<FrameClock::Clock::time_point()> now,
                                            std::function<void()> tick);

}  // namespace velkor
