// A single-shot timer to the microsecond: a Linux timerfd on the monotonic
// clock, read through a socket notifier. Qt's own timers (6.4) keep whole
// milliseconds, a seventh of a refresh period at 144 Hz.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <chrono>
#include <optional>

namespace velkor {

class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    DeadlineTimer();
    ~DeadlineTimer() override;

    // Fires once, `in` from now (at once when that has passed); a start
    // before it fired moves the deadline.
    void Start(std::chrono::nanoseconds in);
    void Stop();

signals:
    void Fired();

private:
    void Read();

    int fd_;
    std::optional<QSocketNotifier> notifier_;
};

}  // namespace velkor
