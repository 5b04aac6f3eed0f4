#include "platform/grid_clock.h"

#include <algorithm>
#include <utility>

namespace velkor {

GridClock::GridClock(QWidget& window, std::function<Clock::time_point()> now,
                     std::function<void()> tick)
    : now_(std::move(now)),
      tick_(std::move(tick)),
      frames_(window),
      start_(now_()),
      grid_(frames_.Period()) {
    beat_.setSingleShot(true);
    beat_.setTimerType(Qt::PreciseTimer);
    connect(&beat_, &QTimer::timeout, this, &GridClock::Beat);
    ArmNext();
}

void GridClock::Beat() {
    if (grid_.Due(SinceStart()))
        Refresh();
    else
        ArmNext();  // early, or the time stands still (tests)
}

void GridClock::BeforeInput() {
    // A loop kept busy by input never reaches the beat: the refresh due runs from here.
    if (!ended_ && grid_.Due(SinceStart())) Refresh();
}

void GridClock::AfterInput() {
    if (!ended_ && grid_.InputFrame(SinceStart())) frames_.Send();
}

void GridClock::End() {
    ended_ = true;
    beat_.stop();
    frames_.Release();
}

void GridClock::Refresh() {
    grid_.Take(SinceStart());
    tick_();
    if (ended_) return;
    frames_.Send();
    // The window may have moved to another screen, or the mode changed.
    grid_.SetPeriod(frames_.Period());
    ArmNext();
}

void GridClock::ArmNext() {
    const auto in = std::chrono::ceil<std::chrono::milliseconds>(grid_.Next() - SinceStart());
    beat_.start(std::max(in, std::chrono::milliseconds(0)));
}

}  // namespace velkor
