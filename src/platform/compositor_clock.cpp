#include "platform/compositor_clock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace velkor {

namespace {

// How long a refresh may stay away before the ticks go on without it: as
// long as Qt waits for a frame callback before it takes the window for hidden.
constexpr std::chrono::milliseconds kNoRefresh{100};

}  // namespace

CompositorClock::CompositorClock(QWidget& window, std::function<void()> tick)
    : window_(window), tick_(std::move(tick)), frames_(window) {
    window_.windowHandle()->installEventFilter(this);
    idle_.setSingleShot(true);
    idle_.setTimerType(Qt::PreciseTimer);
    connect(&idle_, &QTimer::timeout, this, &CompositorClock::Idle);
    // The first frame went out as the window was shown: the first refresh is
    // the compositor's answer to it.
    asked_ = true;
    window_.windowHandle()->requestUpdate();
    idle_.start(kNoRefresh);
}

bool CompositorClock::eventFilter(QObject* watched, QEvent* event) {
    if (ended_ || event->type() != QEvent::UpdateRequest || watched != window_.windowHandle())
        return false;
    Refresh();
    return true;  // the frame is sent; Qt's own handling would paint it all again
}

void CompositorClock::Refresh() {
    asked_ = false;
    tick_();
    if (ended_) return;
    SendAndAsk();
    idle_.start(asked_ ? kNoRefresh
                       : std::chrono::duration_cast<std::chrono::milliseconds>(frames_.Period()));
}

void CompositorClock::Idle() {
    tick_();
    if (ended_) return;
    Resume();
    idle_.start(std::chrono::duration_cast<std::chrono::milliseconds>(frames_.Period()));
}

void CompositorClock::AfterInput() {
    if (!ended_) Resume();
}

void CompositorClock::SendAndAsk() {
    if (!frames_.Send()) return;
    asked_ = true;
    window_.windowHandle()->requestUpdate();
}

void CompositorClock::Resume() {
    if (!asked_) SendAndAsk();
}

void CompositorClock::End() {
    ended_ = true;
    idle_.stop();
    frames_.Release();
}

}  // namespace velkor
