#include "platform/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/monotonic.h"

namespace velkor {

FramePacer::FramePacer(QWidget& window) : QObject(&window), window_(window) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) return;  // without a clock nothing is held back
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &FramePacer::Beat);
    period_ = PeriodNs();
    StartClock(MonotonicNow() + period_);
    window_.installEventFilter(this);
}

FramePacer::~FramePacer() {
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
}

std::int64_t FramePacer::PeriodNs() const {
    const QScreen* s = window_.screen();
    const double hz = s ? s->refreshRate() : 0;
    // A screen that reports no usable rate is taken as 60 Hz.
    return static_cast<std::int64_t>(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60));
}

void FramePacer::StartClock(std::int64_t first) {
    const itimerspec beat{ToTimespec(period_), ToTimespec(first)};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &beat, nullptr);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // A widget window syncs its backing store on an update request.
    if (watched != &window_ || event->type() != QEvent::UpdateRequest || syncing_) return false;
    if (held_) return true;
    const std::int64_t now = MonotonicNow();
    if (lastSync_ != 0 && now - lastSync_ < period_) {
        // Until the next beat, Qt only gathers what else changes.
        held_ = true;
        return true;
    }
    // Nothing shown for a whole period: show it now and beat from here.
    lastSync_ = now;
    StartClock(now + period_);
    for (const auto& work : beforeFrame_) work();
    return false;
}

void FramePacer::Beat() {
    std::uint64_t beats = 0;
    if (read(fd_, &beats, sizeof beats) != ssize_t(sizeof beats)) return;
    if (const std::int64_t period = PeriodNs(); period != period_) {
        period_ = period;  // the window moved to another screen
        StartClock(MonotonicNow() + period_);
    }
    // The work may have changed what shows, and its update requests are
    // still queued: sync now, and they find nothing left to do.
    for (const auto& work : beforeFrame_) work();
    Sync();
}

void FramePacer::Sync() {
    held_ = false;
    lastSync_ = MonotonicNow();
    syncing_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window_, &request);
    syncing_ = false;
}

}  // namespace velkor
