// The two clocks on one time line: Reloj ticks every millisecond and
// NuevoTemporal every 1500, counted from when they started. CatchUp runs
// every tick that has fallen due, in the order the ticks fell due, so the
// caller's events and the ticks keep their order; the time comes from the caller.
#pragma once

#include <cstdint>
#include <functional>

namespace velkor {

enum class Tick { Reloj, NuevoTemporal };

class DueTicks {
public:
    static constexpr std::int64_t kRelojMs = 1;
    static constexpr std::int64_t kNuevoTemporalMs = 1500;
    // Ticks owed for longer than this are dropped, not run back to back:
    // a process that was stopped is not replayed on waking.
    static constexpr std::int64_t kMaxCatchUpMs = 1000;

    // Runs the ticks due by elapsedMs since the start. At one millisecond
    // Reloj's tick comes first. A call from inside a tick, or after Stop,
    // runs nothing.
    void CatchUp(std::int64_t elapsedMs, const std::function<void(Tick)>& run);
    void Stop() { stopped_ = true; }

private:
    std::int64_t doneMs_ = 0;  // every tick due by then has run or been dropped
    bool stopped_ = false;
    bool running_ = false;
};

}  // namespace velkor
