// Event storms through the core: a million random events, each handed to its
// handler as the window would, with every rule checked after each one. Runs
// start from the start-up view or from one far out (huge or negative fields).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "event_model.h"
#include "event_source.h"

namespace {

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A start far from the usual one: the fields where the rules meet their limits.
void FarStart(velkor::ViewState& v, storm::EventSource& pick) {
    static constexpr float kOffsets[] = {-75, 0, -30, 30, 16777216.0f, -1e38f, 1e38f, 3.4e38f};
    static constexpr float kScales[] = {100, 0, -5, 1e4f, 1e20f, -1e38f, 1e38f};
    static constexpr float kAngles[] = {5.68319f, 0, 262144.0f, -1e38f, 1e38f, 3.4e38f};
    static constexpr float kIncrements[] = {0.01f, -0.01f, 0, -2.2351742e-10f, 1e38f, -1e38f};
    const auto any = [&](const auto& table) {
        return table[pick.Uniform(0, static_cast<int>(std::size(table)) - 1)];
    };
    v.MX = any(kOffsets), v.MY = any(kOffsets);
    // Depths near 0 are where the projection breaks; a third of the runs go there.
    v.MZ = pick.Uniform(0, 2) == 0 ? any(kOffsets) : static_cast<float>(pick.Uniform(-400, 100));
    v.D = any(kScales);
    v.R1 = any(kAngles), v.R2 = pick.Real(-7, 7), v.R3 = any(kAngles);
    v.N = any(kIncrements);
}

TEST(EventStorm, AMillionEventsThroughTheCoreKeepEveryRule) {
    const long events = FromEnvironment("VELKOR_STORM_EVENTS", 1'000'000);
    const auto seed = static_cast<std::uint64_t>(FromEnvironment("VELKOR_STORM_SEED", 20240607));
    storm::EventSource source(seed);
    storm::World world;
    long counts[5] = {}, farRuns = 0;
    long untilRestart = source.Uniform(1'000, 100'000), runs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < events; ++i) {
        if (untilRestart-- == 0) {
            world.Restart();
            untilRestart = source.Uniform(1'000, 100'000);
        }
        // Half the runs, whether Esc or the storm started them, start far out.
        if (world.Runs() != runs) {
            runs = world.Runs();
            if (source.Uniform(0, 1)) FarStart(world.Vista(), source), ++farRuns;
        }
        const storm::Event e = source.Next();
        ++counts[static_cast<int>(e.kind)];
        const auto fault = world.Apply(e);
        ASSERT_FALSE(fault) << *fault << " at event " << i << " (seed " << seed << ")";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "[ storm ] %ld events in %.2f s: %ld keys, %ld moves, %ld ticks, %ld axis "
        "choices, %ld banner clicks; %ld runs, %ld of them from a far start\n",
        events, seconds, counts[0], counts[1], counts[2], counts[3], counts[4], world.Runs(),
        farRuns);
}

}  // namespace
