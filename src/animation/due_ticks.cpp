/*
 * Steps doneMs_ up to the caller's time one millisecond at a time, running the ticks that fall on
 * each.
 */
#include "animation/due_ticks.h"

#include <algorithm>

namespace velkor {

void DueTicks::CatchUp(std::int64_t elapsedMs, const std::function<void(Tick)>& run) {
    if (stopped_ || running_) return;
    running_ = true;
    // With doneMs_ 0 and elapsedMs 5000, it goes on from 4000.
    doneMs_ = std::max(doneMs_, elapsedMs - kMaxCatchUpMs);
    while (doneMs_ < elapsedMs && !stopped_) {
        ++doneMs_;
        if (doneMs_ % kRelojMs == 0) run(Tick::Reloj);
        if (doneMs_ % kNuevoTemporalMs == 0 && !stopped_) run(Tick::NuevoTemporal);
    }
    running_ = false;
}

}  // namespace velkor
