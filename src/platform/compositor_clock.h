// The frame clock under Wayland: the compositor's frame callbacks, delivered
// by Qt as the window's update requests (see frame_clock.h).
#pragma once

#include "platform/frame_clock.h"
#include "platform/window_frames.h"

namespace velkor {

class CompositorClock : public FrameClock {
public:
    CompositorClock(QWidget& window, std::function<Clock::time_point()> now);

    void RunDue() override;
    void End() override;

protected:
    void InputFrame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A refresh the compositor asked for: the ticks missed while asleep, the
    // refresh's own tick and its frame.
    void Refresh();
    // The ticks at the screen's period since the last, once no refresh has
    // come for a while; none before, when the compositor may yet ask.
    std::int64_t Missed(Clock::time_point t) const;
    // Sends the frame and asks for the next refresh; nothing sent, nothing
    // asked, or Qt would answer at once and again.
    void SendAndAsk();
    // Asks for the next refresh, unless one is asked for.
    void Ask();
    // Sends a frame now if no refresh is asked for and the window is shown:
    // the compositor has shown the last one, so it takes one at once.
    void Resume();

    QWidget& window_;
    std::function<Clock::time_point()> now_;
    WindowFrames frames_;
    Clock::time_point last_;  // of the last tick
    bool asked_ = false;      // a refresh is asked for and not yet delivered
    bool ended_ = false;
};

}  // namespace velkor
