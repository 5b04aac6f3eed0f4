#include "platform/compositor_clock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace velkor {

namespace {

// How long a refresh may stay away before the clock counts itself asleep:
// as long as Qt waits for a frame callback before it takes the window for
// hidden.
constexpr std::chrono::milliseconds kNoRefresh{100};

}  // namespace

CompositorClock::CompositorClock(QWidget& window, std::function<Clock::time_point()> now)
    : window_(window), now_(std::move(now)), frames_(window), last_(now_()) {
    window_.windowHandle()->installEventFilter(this);
    // The first frame went out as the window was shown: the first refresh is
    // the compositor's answer to it.
    Ask();
}

bool CompositorClock::eventFilter(QObject*, QEvent* event) {
    if (ended_) return false;
    if (event->type() == QEvent::UpdateRequest) {
        Refresh();
        return true;  // the frame is sent; Qt's own handling would paint it all again
    }
    if (event->type() == QEvent::Expose && frames_.Shown()) {
        RunDue();  // before Qt paints what it shows
        // Qt's paint of what it shows comes next, before a frame of ours
        // could be sent: the refresh after it goes on from there.
        Ask();
    }
    return false;
}

std::int64_t CompositorClock::Missed(Clock::time_point t) const {
    if (t - last_ < kNoRefresh) return 0;
    return (t - last_) / frames_.Period();
}

void CompositorClock::Refresh() {
    asked_ = false;
    const Clock::time_point t = now_();
    // The refresh's own tick is the last of those that fell due.
    if (const std::int64_t missed = Missed(t); missed > 1) emit Ticks(missed - 1);
    emit Tick();
    last_ = t;
    if (!ended_) SendAndAsk();
}

void CompositorClock::RunDue() {
    if (ended_) return;
    const std::int64_t missed = Missed(now_());
    if (missed <= 0) return;
    last_ += missed * frames_.Period();
    emit Ticks(missed);
    if (!ended_) Resume();  // shown, with nothing asked: the view may show again
}

void CompositorClock::InputFrame() {
    if (!ended_) Resume();
}

void CompositorClock::SendAndAsk() {
    if (frames_.Send()) Ask();
}

void CompositorClock::Ask() {
    if (asked_) return;
    asked_ = true;
    window_.windowHandle()->requestUpdate();
}

void CompositorClock::Resume() {
    if (!asked_) SendAndAsk();
}

void CompositorClock::End() {
    ended_ = true;
    frames_.Release();
}

}  // namespace velkor
