#include "core/random_source.h"

#include <bit>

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

}  // namespace velkor
