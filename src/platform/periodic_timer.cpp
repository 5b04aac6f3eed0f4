#include "platform/periodic_timer.h"

namespace velkor {

PeriodicTimer::PeriodicTimer(int intervalMs, std::function<void()> onTick, QObject* parent)
    : QObject(parent), onTick_(std::move(onTick)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { onTick_(); });
    timer_.start();
}

}  // namespace velkor
