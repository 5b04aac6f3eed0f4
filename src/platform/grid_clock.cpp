#include "platform/grid_clock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace velkor {

GridClock::GridClock(QWidget& window, std::function<Clock::time_point()> now)
    : now_(std::move(now)), frames_(window), start_(now_()), grid_(frames_.Period()) {
    window.windowHandle()->installEventFilter(this);
    connect(&beat_, &DeadlineTimer::Fired, this, &GridClock::Beat);
    ArmNext();
}

void GridClock::Beat() {
    if (!frames_.Shown())
        asleep_ = true;  // until the window is shown again or something else wakes
    else if (grid_.Due(SinceStart()))
        Refresh();
    else
        ArmNext();  // early, or the time stands still (tests)
}

void GridClock::RunDue() {
    if (ended_) return;
    if (asleep_)
        CatchUp();
    else if (grid_.Due(SinceStart()))
        Refresh();  // a loop kept busy by input never reaches the beat
}

void GridClock::InputFrame() {
    if (!ended_ && grid_.InputFrame(SinceStart())) frames_.Send();
}

bool GridClock::eventFilter(QObject*, QEvent* event) {
    // Shown again: the ticks missed run before Qt paints what it shows.
    if (event->type() == QEvent::Expose && asleep_ && !ended_ && frames_.Shown()) {
        CatchUp();
        asleep_ = false;
        ArmNext();
    }
    return false;
}

void GridClock::End() {
    ended_ = true;
    beat_.Stop();
    frames_.Release();
}

void GridClock::Refresh() {
    grid_.Take(SinceStart());
    emit Tick();
    if (ended_) return;
    frames_.Send();
    // The window may have moved to another screen, or the mode changed.
    grid_.SetPeriod(frames_.Period());
    ArmNext();
}

void GridClock::CatchUp() {
    const FrameGrid::Time t = SinceStart();
    const std::int64_t missed = grid_.Missed(t);
    if (missed <= 0) return;
    grid_.Take(t);
    emit Ticks(missed);
}

void GridClock::ArmNext() {
    beat_.Start(grid_.Next() - SinceStart());
}

}  // namespace velkor
