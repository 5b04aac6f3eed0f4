// The transform and projection of the 25 points of a redraw, several side
// by side in a vector. Shared by Dibujar's file and the file built for AVX,
// so it reads and writes plain data only and calls nothing: code built for
// AVX must never stand in for a function the rest of the program shares.
#pragma once

#include <cstddef>
#include <utility>

#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

// Points 0 to 4 of faces 1 to 5 in drawing order, and room for the lanes
// past the last point, which repeat it.
inline constexpr std::size_t kPoints = 25, kSlots = 28;

// What the transform needs of the view, widened once.
struct Coefficients {
    double Sen1, Cos1, Sen2, Cos2, Sen3, Cos3, MX, MY, MZ, scale;
};

// Each point's depth VZ and projection PX, PY as singles, and where it is
// traced (no point where it could not be projected); and the turned values
// of the last point.
struct Projected {
    float VZ[kSlots], PX[kSlots], PY[kSlots], x[kSlots], y[kSlots];
    float X1, Z1, Y1, VX, VY;
};

using Recorrido = const Punto* [kPoints];

// Two lanes, as every x86-64 processor has them, and four, built for AVX.
void ProjectTwo(const Coefficients& c, const Recorrido& points, Projected& out);
void ProjectFour(const Coefficients& c, const Recorrido& points, Projected& out);

// V gives the lane count kLanes, the vector types Doubles and Singles, and
// Widen, from singles to doubles. Each lane is rounded exactly as one value
// alone would be, so every width gives the same bits. Each step is worked
// out in double and stored as a single, in this order, so the later steps
// see the rounded values of the earlier ones; and each step is taken for
// every group of points before the next, since the steps of one point wait
// on one another and those of different points do not.
template <class V>
[[gnu::always_inline]] inline void Project(const Coefficients& c, const Recorrido& points,
                                           Projected& out) {
    using Doubles = typename V::Doubles;
    using Singles = typename V::Singles;
    constexpr std::size_t kLanes = V::kLanes, kGroups = (kPoints + kLanes - 1) / kLanes;
    static_assert(kLanes * kGroups <= kSlots);

    const auto narrow = [](Doubles d) { return __builtin_convertvector(d, Singles); };
    // A result stored as a single and read back, as the next step sees it.
    const auto held = [&](Doubles d) { return V::Widen(narrow(d)); };
    // One coordinate of group g's points, built in a register.
    const auto gather = [&](std::size_t g, float Punto::*axis) {
        const auto point = [&](std::size_t i) { return points[i < kPoints ? i : kPoints - 1]; };
        return [&]<std::size_t... l>(std::index_sequence<l...>) {
            return V::Widen(Singles{(point(g * kLanes + l)->*axis)...});
        }
        (std::make_index_sequence<kLanes>());
    };
    const auto store = [](float* to, Singles s) { __builtin_memcpy(to, &s, sizeof s); };

    Doubles X1[kGroups], Z1[kGroups], Y1[kGroups], VX[kGroups], VY[kGroups], VZ[kGroups];
    Singles vz[kGroups], px[kGroups], py[kGroups];
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kGroups; ++g) {
        const Doubles t = -gather(g, &Punto::X), z = gather(g, &Punto::Z);  // X mirrored first
        X1[g] = held(c.Cos1 * t - c.Sen1 * z);
        Z1[g] = held(c.Sen1 * t + c.Cos1 * z);
    }
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kGroups; ++g) {
        const Doubles y = gather(g, &Punto::Y);
        Y1[g] = held(c.Cos2 * y - c.Sen2 * X1[g]);
        VX[g] = held((c.Cos2 * X1[g] + c.Sen2 * y) + c.MX);
    }
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kGroups; ++g) {
        VY[g] = held((c.Sen3 * Z1[g] + c.Cos3 * Y1[g]) + c.MY);
        vz[g] = narrow((c.Cos3 * Z1[g] - c.Sen3 * Y1[g]) + c.MZ);
        VZ[g] = V::Widen(vz[g]);
    }
    const Doubles one = Doubles{} + 1;
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kGroups; ++g) {
        // A point at depth 0 has no projection and is never divided by.
        const Doubles depth = VZ[g] != 0 ? VZ[g] : one;
        px[g] = narrow(c.scale * VX[g] / depth);
        py[g] = narrow(c.scale * VY[g] / depth);
    }
    const Singles none = Singles{} + kNoPoint;
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kGroups; ++g) {
        // A step that left the single range, or gave no number, carries into
        // PX, PY or VZ: a NaN or an infinity in X1, Z1, Y1, VX or VY reaches
        // them through a product or a sum, and a quotient by an infinite VZ
        // is finite only when VZ is not. Only a NaN or an infinity less
        // itself is not 0.
        const auto ok =
            (vz[g] != 0) & (vz[g] - vz[g] == 0) & (px[g] - px[g] == 0) & (py[g] - py[g] == 0);
        store(&out.x[kLanes * g], ok ? px[g] : none);
        store(&out.y[kLanes * g], ok ? py[g] : none);
        store(&out.VZ[kLanes * g], vz[g]);
        store(&out.PX[kLanes * g], px[g]);
        store(&out.PY[kLanes * g], py[g]);
    }
    constexpr std::size_t g = (kPoints - 1) / kLanes, l = (kPoints - 1) % kLanes;
    out.X1 = float(X1[g][l]), out.Z1 = float(Z1[g][l]), out.Y1 = float(Y1[g][l]);
    out.VX = float(VX[g][l]), out.VY = float(VY[g][l]);
}

}  // namespace velkor
