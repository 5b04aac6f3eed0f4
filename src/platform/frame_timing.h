// The window's clocks and frames, on one beat timer. Its contract:
// - Ticks first. Before every input event and every frame, the ticks due by
//   then run, in the order they fell due; a tick never runs inside another.
// - One frame a refresh, on the grid. Frames go out on a grid of the screen's
//   refresh period laid from the start. A late frame takes its grid point and
//   the next frame still comes at the next point; a point passed while a frame
//   was late is not made up.
// - Input at once. After an input that changed the picture, its frame goes
//   out one tick later, with the data line that tick writes, unless a grid
//   frame went out by then; one such frame a period, later input waits for
//   the grid. A loop kept busy by input still gets its frames: before each
//   input event, a frame that is due goes out.
// - A window that is not shown presents nothing and wakes now and then only
//   to run its ticks. Once ended, nothing runs: no tick and no frame.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "animation/due_ticks.h"
#include "animation/frame_grid.h"

namespace velkor {

class FrameTiming : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    struct Handlers {
        std::function<void(Tick)> tick;
        std::function<void()> caughtUp;           // after each catch-up
        std::function<bool()> present;            // false: the window is not shown
        std::function<Clock::duration()> period;  // the screen's refresh period
    };

    FrameTiming(std::function<Clock::time_point()> now, Handlers handlers);

    // The clocks start now, and the grid with them.
    void Start();
    // An input event is about to reach its handler.
    void BeforeInput();
    // The input just handled changed the picture.
    void AfterInput();
    void End();

    bool Running() const { return state_ == State::Running; }
    bool Ended() const { return state_ == State::Ended; }

private:
    enum class State { Waiting, Running, Ended };

    FrameGrid::Time SinceStart() const { return now_() - start_; }
    // Runs the ticks due by now, then caughtUp once.
    void CatchUp();
    void Beat();
    // A frame now if one is due; true if one was.
    bool PresentIfDue();
    // The beat for the next frame, or for the next ticks of a window not shown.
    void ArmNext();

    std::function<Clock::time_point()> now_;
    Handlers handlers_;
    State state_ = State::Waiting;
    bool hidden_ = false;  // the last frame due found the window not shown
    Clock::time_point start_;
    DueTicks ticks_;
    FrameGrid grid_;
    QTimer beat_;
};

}  // namespace velkor
