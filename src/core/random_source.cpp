#include "core/random_source.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace velkor {

void RandomSource::Seed(float seed) {
    // Every bit of the seed counts, so two starts a fraction of a second apart differ.
    state_ = 0x9E3779B97F4A7C15ull ^ std::bit_cast<std::uint32_t>(seed);
}

float RandomSource::Next() {
    // splitmix64: small, fast and well spread; the top 24 bits make the draw.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * 0x1p-24f;
}

float SecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(t)).count();
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return static_cast<float>(seconds);
}

}  // namespace velkor
