#include "platform/frame_timing.h"

#include <algorithm>
#include <utility>

namespace velkor {

namespace {

// A window that shows no frames still wakes this often to run its ticks.
constexpr std::chrono::milliseconds kHiddenWake{50};

}  // namespace

FrameTiming::FrameTiming(std::function<Clock::time_point()> now, Handlers handlers)
    : now_(std::move(now)), handlers_(std::move(handlers)), grid_(handlers_.period()) {
    beat_.setSingleShot(true);
    beat_.setTimerType(Qt::PreciseTimer);
    connect(&beat_, &QTimer::timeout, this, &FrameTiming::Beat);
}

void FrameTiming::Start() {
    start_ = now_();
    state_ = State::Running;
    grid_ = FrameGrid(handlers_.period());
    ArmNext();
}

void FrameTiming::CatchUp() {
    if (!Running()) return;
    const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(SinceStart());
    ticks_.CatchUp(elapsed.count(), handlers_.tick);
    if (Running()) handlers_.caughtUp();
}

void FrameTiming::BeforeInput() {
    CatchUp();
    // A loop kept busy by input never reaches the beat: the frame goes out from here.
    if (PresentIfDue() && !hidden_) ArmNext();
}

void FrameTiming::AfterInput() {
    if (!Running()) return;
    grid_.Input(SinceStart());
    ArmNext();
}

void FrameTiming::End() {
    state_ = State::Ended;
    ticks_.Stop();
    beat_.stop();
}

void FrameTiming::Beat() {
    CatchUp();
    if (!Running()) return;
    grid_.SetPeriod(handlers_.period());  // the window may have moved to another screen
    PresentIfDue();
    ArmNext();
}

bool FrameTiming::PresentIfDue() {
    if (!Running()) return false;
    const FrameGrid::Time now = SinceStart();
    if (!grid_.Due(now)) return false;
    hidden_ = !handlers_.present();
    if (!hidden_) grid_.Presented(now);
    return true;
}

void FrameTiming::ArmNext() {
    if (!Running()) return;
    const auto in = std::chrono::ceil<std::chrono::milliseconds>(grid_.Next() - SinceStart());
    beat_.start(hidden_ ? kHiddenWake : std::max(in, std::chrono::milliseconds(0)));
}

}  // namespace velkor
