/*
 * Wakes the event loop through a timer descriptor and lets CatchUp turn the time since start_ into
 * handler runs. The ticks owed come from the clock, not from the expirations read, so a late wake
 * and a direct call count on the same grid. Without a descriptor a QTimer calls the handler
 * itself, and CatchUp returns at once.
 */
#include "platform/periodic_timer.h"

#include <QSocketNotifier>
#include <algorithm>
#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/monotonic.h"

namespace velkor {

constexpr std::int64_t kNsPerMs = 1000000;

PeriodicTimer::PeriodicTimer(int intervalMs, std::function<void()> onTick, QObject* parent,
                             int wakeMs)
    : QObject(parent), intervalMs_(std::max(intervalMs, 1)), onTick_(std::move(onTick)),
      start_(MonotonicNow()) {
    const std::int64_t wake = std::int64_t(wakeMs > 0 ? wakeMs : intervalMs_) * kNsPerMs;
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const itimerspec grid{ToTimespec(wake), ToTimespec(start_ + wake)};
    if (fd_ >= 0 && timerfd_settime(fd_, TFD_TIMER_ABSTIME, &grid, nullptr) == 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // The read empties the descriptor; left unread it would stay readable and keep waking
            // the loop.
            if (read(fd_, &expirations, sizeof expirations) == ssize_t(sizeof expirations))
                CatchUp();
        });
        return;
    }
    if (fd_ >= 0) close(fd_), fd_ = -1;
    fallback_.setTimerType(Qt::PreciseTimer);
    fallback_.setInterval(intervalMs_);
    connect(&fallback_, &QTimer::timeout, this, [this] { onTick_(); });
    fallback_.start();
}

PeriodicTimer::~PeriodicTimer() {
    // The notifier goes before the descriptor it watches is closed.
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
}

void PeriodicTimer::Stop() {
    running_ = false;
    fallback_.stop();
    if (notifier_) notifier_->setEnabled(false);
}

void PeriodicTimer::CatchUp() {
    // A handler that ends up here again finds its own tick still running.
    if (!running_ || fd_ < 0 || catchingUp_) return;
    // Ticks that fell due while the loop was busy are caught up, not merged.
    const std::int64_t due = (MonotonicNow() - start_) / (std::int64_t(intervalMs_) * kNsPerMs);
    const std::int64_t cap = std::max<std::int64_t>(kMaxCatchUpMs / intervalMs_, 1);
    // At 10 ms the cap is 100: with 500 ticks due and none delivered, this skips to 400 and the
    // last 100 run.
    delivered_ = std::max(delivered_, due - cap);
    catchingUp_ = true;
    while (delivered_ < due && running_) {
        ++delivered_;
        onTick_();
    }
    catchingUp_ = false;
}

}  // namespace velkor
