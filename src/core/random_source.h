// The program's one pseudo-random sequence: seeded once, drawn uniformly on [0, 1).
#pragma once

#include <cstdint>

namespace velkor {

class RandomSource {
public:
    explicit RandomSource(float seed = 0.0f) { Seed(seed); }

    // Restarts the sequence from a seed (the seconds since midnight at start-up).
    void Seed(float seed);

    // The next draw: a multiple of 2^-24 in [0, 1), so it never reaches 1 and
    // ten times it stays below 10 in any precision.
    float Next();

private:
    std::uint64_t state_ = 0;
};

}  // namespace velkor
