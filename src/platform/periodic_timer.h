// A periodic timer with an interval in milliseconds, running from creation.
// Its ticks fall due on a fixed grid counted from creation, not an interval
// after the last one ended, so a slow handler or a busy loop never makes it
// drift. Every tick that has fallen due gets one handler run, in order, on
// the event loop's thread: ticks are caught up, never merged.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace velkor {

class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    // The loop is woken every wakeMs (by default every interval) to run the
    // ticks due since; CatchUp runs them at once, whenever it is called.
    PeriodicTimer(int intervalMs, std::function<void()> onTick, QObject* parent = nullptr,
                  int wakeMs = 0);
    ~PeriodicTimer() override;

    int Interval() const { return intervalMs_; }
    void Stop();
    void CatchUp();

    // Ticks owed for longer than this are dropped rather than run back to
    // back: a stopped process, say, is not replayed on waking.
    static constexpr std::int64_t kMaxCatchUpMs = 1000;

private:
    int intervalMs_;
    std::function<void()> onTick_;
    std::int64_t start_ = 0;      // monotonic nanoseconds at creation
    std::int64_t delivered_ = 0;  // ticks handled or dropped so far
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer fallback_;  // where the system has no timer descriptor
    bool running_ = true;
    bool catchingUp_ = false;
};

}  // namespace velkor
