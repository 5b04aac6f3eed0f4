/*
 * Arms a one-shot kernel timer whose expiry makes the descriptor readable; the event loop's
 * notifier then calls Read, which takes the expiry and emits Fired.
 */
#include "platform/deadline_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace velkor {

DeadlineTimer::DeadlineTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) qFatal("cannot make a timer: timerfd_create failed");
    notifier_.emplace(fd_, QSocketNotifier::Read);
    connect(&*notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::Read);
}

DeadlineTimer::~DeadlineTimer() {
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    close(fd_);
}

void DeadlineTimer::Start(std::chrono::nanoseconds in) {
    // Set as an absolute deadline, so that the time the call takes is not
    // added to it.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A zero or negative wait becomes 1 ns, so it fires at once.
    const std::int64_t at = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec +
                            std::max<std::int64_t>(in.count(), 1);
    itimerspec deadline{};
    deadline.it_value.tv_sec = time_t(at / 1'000'000'000);
    deadline.it_value.tv_nsec = long(at % 1'000'000'000);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &deadline, nullptr);
}

void DeadlineTimer::Stop() {
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
    std::uint64_t expirations = 0;
    // Non-blocking: with no expiry pending this returns at once.
    [[maybe_unused]] const auto n = read(fd_, &expirations, sizeof expirations);
}

void DeadlineTimer::Read() {
    std::uint64_t expirations = 0;
    // An activation that finds no expiry left, as after Stop, fails the read and emits nothing.
    if (read(fd_, &expirations, sizeof expirations) == sizeof expirations) emit Fired();
}

}  // namespace velkor
