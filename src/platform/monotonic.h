// The monotonic clock in nanoseconds, as the timer descriptors count it.
#pragma once

#include <cstdint>
#include <ctime>

namespace velkor {

inline constexpr std::int64_t kNsPerS = 1000000000;

inline std::int64_t MonotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * kNsPerS + t.tv_nsec;
}

inline timespec ToTimespec(std::int64_t ns) { return {ns / kNsPerS, long(ns % kNsPerS)}; }

}  // namespace velkor
