#include "scene/dibujar.h"

#include <cstddef>

#include "core/single.h"
#include "scene/projection.h"

namespace velkor {

namespace {

constexpr std::size_t kPerFace = 5;

struct Two {
    static constexpr std::size_t kLanes = 2;
    using Doubles = double __attribute__((vector_size(16)));
    using Singles = float __attribute__((vector_size(8)));
    static Doubles Widen(Singles s) { return __builtin_convertvector(s, Doubles); }
};

Coefficients Widened(const ViewState& v) {
    return {v.Sen1, v.Cos1, v.Sen2, v.Cos2, v.Sen3, v.Cos3, v.MX, v.MY, v.MZ, double(v.D) * 200};
}

// Points 0 to 4 of faces 1 to 5 in drawing order. The counters NumCara and
// NumPunto only ever hold the whole numbers 1 to 6, so they count here as
// integers, which index the table as they are, and are stored where the
// loops leave them.
void Recorrer(const TablaCaras& Caras, Recorrido& points) {
#pragma GCC unroll 25
    for (std::size_t i = 0; i < kPoints; ++i) {
        const Cara& cara = Caras.At(int(i / kPerFace) + 1);
        const int p = int(i % kPerFace);
        points[i] = p == 0 ? &cara.Inicio : &cara.TrazoAt(p);
    }
}

// The working fields as the last point leaves them; without a projection PX
// and PY keep the values of the last point that had one, if any did.
void Keep(ViewState& v, const Projected& p) {
    v.X1 = p.X1, v.Z1 = p.Z1, v.Y1 = p.Y1, v.VX = p.VX, v.VY = p.VY, v.VZ = p.VZ[kPoints - 1];
    std::size_t i = kPoints;
    while (i > 0 && p.VZ[i - 1] == 0) --i;
    if (i > 0) v.PX = p.PX[i - 1], v.PY = p.PY[i - 1];
}

}  // namespace

void ProjectTwo(const Coefficients& c, const Recorrido& points, Projected& out) {
    Project<Two>(c, points, out);
}

bool Supported(Lanes lanes) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    return lanes == Lanes::kTwo || avx;
#else
    return lanes == Lanes::kTwo;
#endif
}

Lanes Widest() {
    static const Lanes widest = Supported(Lanes::kFour) ? Lanes::kFour : Lanes::kTwo;
    return widest;
}

bool Transformar(ViewState& v, const Punto& p) {
    Recorrido points;
    for (const Punto*& q : points) q = &p;
    Projected out;
    ProjectTwo(Widened(v), points, out);
    Keep(v, out);
    return out.x[0] == out.x[0];
}

void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro, Lanes lanes) {
    v.Sen1 = Single(Sin(v.R1));
    v.Cos1 = Single(Cos(v.R1));
    v.Sen2 = Single(Sin(v.R2));
    v.Cos2 = Single(Cos(v.R2));
    v.Sen3 = Single(Sin(v.R3));
    v.Cos3 = Single(Cos(v.R3));

    // All the points are transformed first, then traced.
    Recorrido points;
    Recorrer(Caras, points);
    Projected p;
#if defined(__x86_64__) || defined(__i386__)
    if (lanes == Lanes::kFour && Supported(lanes))
        ProjectFour(Widened(v), points, p);
    else
#endif
        ProjectTwo(Widened(v), points, p);

    // The clear comes first in the frame, however late it is recorded.
    Cuadro.Cls();
#pragma GCC unroll 5
    for (std::size_t first = 0; first < kPoints; first += kPerFace) {
        Cuadro.PSet(p.x[first], p.y[first], kWhite);
#pragma GCC unroll 4
        for (std::size_t i = first + 1; i < first + kPerFace; ++i)
            Cuadro.Line(p.x[i], p.y[i], kWhite);
    }
    Keep(v, p);
    v.NumCara = 6;
    v.NumPunto = 5;
}

void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro) {
    Dibujar(v, Caras, Cuadro, Widest());
}

}  // namespace velkor
