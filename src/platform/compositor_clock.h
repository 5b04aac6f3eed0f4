// The frame clock under Wayland: the compositor's frame callbacks, delivered
// by Qt as the window's update requests (see frame_clock.h).
#pragma once

#include <QTimer>

#include "platform/frame_clock.h"
#include "platform/window_frames.h"

namespace velkor {

class CompositorClock : public FrameClock {
public:
    CompositorClock(QWidget& window, std::function<void()> tick);

    void BeforeInput() override {}
    void AfterInput() override;
    void End() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A refresh the compositor asked for: the tick and its frame.
    void Refresh();
    // No refresh came in time: a tick on the timer.
    void Idle();
    // Sends the frame and asks for the next refresh; nothing sent, nothing
    // asked, or Qt would answer at once and again.
    void SendAndAsk();
    // Sends a frame now if no refresh is asked for and the window is shown:
    // the compositor has shown the last one, so it takes one at once.
    void Resume();

    QWidget& window_;
    std::function<void()> tick_;
    WindowFrames frames_;
    QTimer idle_;
    bool asked_ = false;  // a refresh is asked for and not yet delivered
    bool ended_ = false;
};

}  // namespace velkor
