// The clock of the window's frames, chosen at the start by the platform the
// window is shown on; the window does not know which. It emits Tick for
// Reloj, and sends the frame that tick drew. What holds under both:
// - One tick a refresh. Each refresh of the window's screen is one tick, then
//   its frame, so every frame shown is one tick on from the last. A late
//   refresh is one tick, not a burst of the ones missed.
// - Asleep while no refresh comes (the window minimised or hidden, a
//   compositor that does not ask): nothing wakes for ticks. The ticks that
//   fall due meanwhile, at the last known period, are run in one go (Ticks)
//   when something else wakes the program: RunDue, an input, the window
//   shown again. So the view is what ticking all along would have given.
// - Input in order. RunDue first, then the input, then its frame.
// - Once ended, nothing runs: no tick and no frame.
// What differs:
// - X11 (and Qt's offscreen platform): no display clock reaches a raster
//   window, so the refreshes are a grid of the screen's refresh period laid
//   from the start (FrameGrid), on a timer to the microsecond. The period is
//   read again at every refresh, so a move to another screen or a new mode
//   takes effect from the next one. An input's frame goes out at once, at
//   most one a period besides the grid's.
// - Wayland: the compositor's frame callbacks, through QWindow::requestUpdate.
//   A frame is asked for after each frame sent, and the tick and its frame run
//   when Qt delivers the request, so nothing is sent that the compositor did
//   not ask for. An input's frame goes out with the next refresh. A refresh
//   that stays away 100 ms puts the clock asleep.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace velkor {

class FrameClock : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    // Runs what has fallen due before an event of the program's own: the
    // refresh due, or the ticks of a time asleep.
    virtual void RunDue() = 0;
    // An input: RunDue, then handle, which says whether it changed the
    // picture, then its frame.
    void Input(const std::function<bool()>& handle);
    virtual void End() = 0;

signals:
    void Tick();
    // The ticks that fell due while asleep, run in one go.
    void Ticks(std::int64_t count);

protected:
    virtual void InputFrame() = 0;
};

// The clock of window's frames, started now. It reads the time from now
// (tests move it by hand).
std::unique_ptr<FrameClock> StartFrameClock(QWidget& window,
                                            std::function<FrameClock::Clock::time_point()> now);

}  // namespace velkor
