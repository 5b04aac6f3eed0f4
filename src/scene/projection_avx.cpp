// The projection four points at a time, built for AVX. Dibujar calls it only
// where the processor has AVX.
#include <immintrin.h>

#include "scene/projection.h"

namespace velkor {

namespace {

struct Four {
    static constexpr std::size_t kLanes = 4;
    using Doubles = double __attribute__((vector_size(32)));
    using Singles = float __attribute__((vector_size(16)));
    // One instruction; the compiler would widen each half on its own.
    static Doubles Widen(Singles s) { return _mm256_cvtps_pd(s); }
};

}  // namespace

void ProjectFour(const Coefficients& c, const Recorrido& points, Projected& out) {
    Project<Four>(c, points, out);
}

}  // namespace velkor
